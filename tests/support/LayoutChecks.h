#pragma once

#include <QFont>
#include <string>
#include <vector>

class QWidget;

namespace relvo::test {

// What a user would see wrong in a shown form: a control outside its frame, a control smaller than
// its text needs (cut off), or two controls of the same frame over each other. Each fault is one
// line naming the controls; none means the form reads well.
std::vector<std::string> layoutFaults(const QWidget& form);

// The application's font at `points` while the object lives, as a larger system font would set it;
// 0 keeps the system font as it is.
class SystemFontScope {
public:
    explicit SystemFontScope(int points);
    ~SystemFontScope();
    SystemFontScope(const SystemFontScope&) = delete;
    SystemFontScope& operator=(const SystemFontScope&) = delete;

private:
    QFont saved_;
};

}  // namespace relvo::test

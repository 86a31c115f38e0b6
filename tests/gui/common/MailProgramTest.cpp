#include <gtest/gtest.h>

#include <QUrl>

#include "gui/common/QtServices.h"
#include "support/TempFolder.h"

namespace relvo {
namespace {

namespace fs = std::filesystem;

// PATH reduced to a folder of stand-in desktop tools for the test's duration.
class StandInTools {
public:
    StandInTools() : savedPath_(qgetenv("PATH")) {
        qputenv("PATH", QByteArray::fromStdString(folder_.path().string()));
    }
    ~StandInTools() { qputenv("PATH", savedPath_); }

    // An xdg-mime that names `handler` (nothing when empty) as the mail program.
    void xdgMimeNaming(const std::string& handler) {
        const fs::path tool = folder_.write("xdg-mime", "#!/bin/sh\necho '" + handler + "'\n");
        fs::permissions(tool, fs::perms::owner_exec, fs::perm_options::add);
    }

private:
    QByteArray savedPath_;
    test::TempFolder folder_;
};

TEST(MailProgram, TheDesktopsMailtoHandlerDecidesWhetherTheLinkCanBeHandedOver) {
    struct Case {
        const char* name;
        const char* handler;  // null: no xdg-mime at all
        bool known;
    };
    const Case cases[] = {
        {"no handler named", "", false},
        {"a mail program named", "thunderbird.desktop", true},
        {"xdg-mime missing: the desktop services decide", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInTools tools;
        if (c.handler) tools.xdgMimeNaming(c.handler);
        EXPECT_EQ(mailProgramKnown(), c.known);
    }
}

TEST(MailProgram, WithoutAMailProgramTheLinkIsNotHandedOver) {
    StandInTools tools;
    tools.xdgMimeNaming("");
    QtServices services;
    EXPECT_FALSE(services.openMailLink(QUrl(QStringLiteral("mailto:relvo@example.org"))));
}

}  // namespace
}  // namespace relvo

#pragma once

#include <string>

class QDateTime;
class QLocale;
class QString;

namespace relvo {

// The print date and time of the header, as Windows-1252 bytes: the date as DD/MM/YYYY whatever
// the locale, and the locale's long time without the time zone (hours, minutes and seconds).
std::string printDateText(const QDateTime& moment);
std::string printTimeText(const QDateTime& moment, const QLocale& locale);

// Text for the printer: a character that Windows-1252 cannot hold (possible in a file name)
// prints as "?", or as a space when it is one, rather than losing the whole text.
std::string toPrintableWindows1252(const QString& text);

}  // namespace relvo

// Compiled only by the test that checks logic libraries cannot see Qt; it must not build.
#include <QString>

QString probe() { return QString(); }

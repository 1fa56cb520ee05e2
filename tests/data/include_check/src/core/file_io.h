/*
 * Declares the global language offset, a file writer and Settings.
 */
#pragma once
#include <QString>
namespace crv {
extern int languageOffset;
void writeFileSafely(const QString& path);
struct Settings {
    int languageOffset = 0;
};
}  // namespace crv

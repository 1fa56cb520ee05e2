// Items of a text file read as list input: leading blanks skipped; an item
// that starts with a double quote runs to the closing quote and keeps
// everything between (blanks and commas included); any other item ends at
// the next comma or line end, trailing blanks removed. Text is cp1252.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace crv {

class ListInputReader {
public:
    explicit ListInputReader(const QByteArray& bytes);

    // The next item; nothing once the file is used up.
    std::optional<QString> next();
    // The first item of the file without moving on (empty for an empty file).
    QString peekFirstItem() const;

private:
    QString text_;
    qsizetype pos_ = 0;
};

}  // namespace crv

// The folder chooser: a tree of the file system in which the user picks one
// folder. OK takes the selected folder; Cancel, Escape and the close box give
// nothing.
#pragma once

#include <QFileDialog>
#include <optional>

namespace crv {

class frmOpen : public QFileDialog {
    Q_OBJECT
public:
    // `caption` is the whole window caption; the tree opens at `startFolder`
    // (a folder that does not exist opens at its nearest existing parent).
    frmOpen(const QString& caption, const QString& startFolder, QWidget* parent = nullptr);

    // Shows the chooser modally; the chosen folder, or nullopt on cancel.
    std::optional<QString> ask();

    // The folder the tree opens at for a start folder (either separator).
    static QString openingFolder(const QString& startFolder);
};

// Lays out a file dialog of the toolkit's own kind so that it shows what
// it lists whole: the detail list's size, type and date columns as wide as
// their texts (the name takes the rest), and the folder and file-type
// fields as wide as their texts, which keeps the window from being made
// narrower than they need.
void fitFileDialog(QFileDialog& dialog);

}  // namespace crv

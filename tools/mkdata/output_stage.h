// A folder the tool writes as a whole: the run writes into a new folder
// beside it, which takes the folder's place only when the run has finished.
// A run that stops (a bad table line, a file it cannot read, a check that
// fails) leaves the folder as it was before the run, never half new.
#pragma once

#include <QString>

#include <optional>

namespace mkdata {

// Where the run's new folder for `folder` lies, and where the folder is
// moved aside while the new one takes its place.
struct StageNames {
    explicit StageNames(const QString& folder);
    QString given, folder, parent, staged, aside;
};

// Clears what a run that was stopped or killed left of its stage for
// `folder`: puts a folder left moved aside back and removes the new folder
// and the old one. Throws std::runtime_error when one cannot be moved or
// removed.
void clearStageLeftovers(const QString& folder);

class OutputStage {
public:
    // Starts the new folder beside `folder` as a copy of what the folder
    // holds, so that what the run does not write stays as it was (a
    // program folder's storage folders). A new folder or an old one left by
    // a run that was killed is cleared first; a folder a killed run left
    // moved aside is put back.
    // Throws std::runtime_error when the new folder cannot be made.
    explicit OutputStage(const QString& folder);
    // Without commit(), takes the new folder away and leaves the folder.
    ~OutputStage();
    OutputStage(const OutputStage&) = delete;
    OutputStage& operator=(const OutputStage&) = delete;

    // Where the run writes.
    const QString& path() const { return staged_; }
    // The folder the new one replaces (where a link given leads), and as given.
    const QString& folder() const { return folder_; }
    const QString& givenFolder() const { return given_; }

    // Puts the new folder in the folder's place: the folder is moved aside,
    // the new one takes its name and the old one is removed. Throws
    // std::runtime_error when a move fails, with the folder as it was.
    void commit();

private:
    QString given_, folder_, staged_, aside_;
    bool committed_ = false;
};

// Where `path` lies inside the new folder of `stage` when it lies inside
// the stage's folder; empty otherwise.
QString pathInStage(const OutputStage& stage, const QString& path);

// The run's two output folders, the data folder and the program folder (or
// none), each written staged: one stage where one lies inside the other
// (the build's program folder lies in its data folder), else one each.
class StagedFolders {
public:
    StagedFolders(const QString& outFolder, const QString& programFolder);
    // Where the run writes them.
    QString out, program;
    // Puts the new folders in place.
    void commit();

private:
    std::optional<OutputStage> outer_, other_;
};

// clearStageLeftovers() for the stages StagedFolders(outFolder,
// programFolder) makes, the outer folder first.
void clearStagedFoldersLeftovers(const QString& outFolder, const QString& programFolder);

}  // namespace mkdata

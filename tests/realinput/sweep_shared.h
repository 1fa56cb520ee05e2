// What the sweep's files share: the time a step of it took, the geographic
// names' items.
#pragma once

#include <QElapsedTimer>
#include <QString>

namespace crvtest {

// Adds the time from its making to its end to a sum.
class TimeSpent {
public:
    explicit TimeSpent(qint64& sum) : sum_(sum) { clock_.start(); }
    ~TimeSpent() { sum_ += clock_.elapsed(); }

private:
    qint64& sum_;
    QElapsedTimer clock_;
};

// The View menu's items of the geographic names.
inline constexpr const char* kGeoNames[] = {"mnuViewOceans",  "mnuViewSeas",           "mnuViewIslandNames", "mnuViewStreats",
                                            "mnuViewChannels", "mnuViewMarineChannels", "mnuViewGulfs",       "mnuViewFjords",
                                            "mnuViewBays",     "mnuViewNotes"};

// The item a pair's command names: a key's pair names it in brackets
// after the key.
inline QString itemOfPair(const QString& command)
{
    const qsizetype open = command.lastIndexOf(QLatin1Char('('));
    return command.endsWith(QLatin1Char(')')) && open > 0 && !command.startsWith(QLatin1String("mnu"))
            && !command.startsWith(QLatin1String("pk"))
        ? command.mid(open + 1, command.size() - open - 2)
        : command;
}

// The copy and cut commands: judged with a clipboard that holds something
// else.
inline bool isCopy(const QString& command)
{
    const QString item = itemOfPair(command);
    return item == QLatin1String("mnuBearbCopy") || item == QLatin1String("pkCopy") || item == QLatin1String("button 20")
        || item == QLatin1String("mnuBearbCut") || item == QLatin1String("pkCut") || item == QLatin1String("button 19");
}

}  // namespace crvtest

#include "trip/snapshot_stack.h"

namespace crv {

QString SnapshotStack::take()
{
    if (paths_.empty())
        return {};
    QString p = std::move(paths_.back());
    paths_.pop_back();
    return p;
}

QString SnapshotStack::takeOldest()
{
    if (paths_.empty())
        return {};
    QString p = std::move(paths_.front());
    paths_.erase(paths_.begin());
    return p;
}

SnapshotStack& fpUndoFiles()
{
    static SnapshotStack s;
    return s;
}

SnapshotStack& fpRedoFiles()
{
    static SnapshotStack s;
    return s;
}

}  // namespace crv

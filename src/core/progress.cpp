/*
 * Gives callers the installed display or a silent one, never null; the installed one is not owned
 * and must outlive its use here.
 */
#include "core/progress.h"

namespace crv {

namespace {

ProgressService silentProgress;
ProgressService* installedProgress = nullptr;

}  // namespace

ProgressService& progressService() { return installedProgress ? *installedProgress : silentProgress; }

void setProgressService(ProgressService* service) { installedProgress = service; }

}  // namespace crv

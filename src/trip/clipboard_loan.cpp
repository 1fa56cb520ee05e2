/*
 * Copies the clipboard's records, bound and reversed flag on construction and puts them back once,
 * through giveBack or the destructor, overwriting whatever the borrower left there.
 */
#include "trip/clipboard_loan.h"

#include "core/change_notifier.h"
#include "core/settings_state.h"

namespace crv {

ClipboardLoan::ClipboardLoan() : records_(wpClipboard), bound_(wpClipboardUBound), reversed_(wpClipboardReversed) {}

ClipboardLoan::~ClipboardLoan() { giveBack(); }

void ClipboardLoan::giveBack()
{
    if (given_)
        return;
    given_ = true;
    wpClipboard = std::move(records_);
    wpClipboardUBound = bound_;
    wpClipboardReversed = reversed_;
    if (wpClipboard.empty())
        wpClipboard.resize(1);
    emit changeNotifier().clipboardChanged();
}

}  // namespace crv

/*
 * Keeps a fixed table of menu item names with their key texts, and finds an item's key by walking
 * that table and parsing the matching text into a QKeySequence.
 */
#include "command_keys.h"

namespace crvtest {

const std::vector<CommandKey>& commandKeys()
{
    // Built on the first call and kept from then on, so the returned reference stays valid between
    // calls.
    static const std::vector<CommandKey> keys = {
        // Datei
        {"mnufileNew", "Ctrl+N"},
        {"mnuFileTrpOpen", "Ctrl+O"},
        {"mnuFileTrpsave", "Ctrl+S"},
        {"mnuFileEig", "Ctrl+E"},
        // Bearbeiten
        {"mnuBearbRück", "Ctrl+Z"},
        {"mnuBearbCut", "Ctrl+X"},
        {"mnuBearbCopy", "Ctrl+C"},
        {"mnuBearbEinf", "Ctrl+V"},
        {"mnuBearbDel", "Del"},
        {"mnuBearbInv", "Ctrl+I"},
        {"mnuBearbAll", "Ctrl+A"},
        {"mnuBearbAllnot", "Ctrl+Q"},
        {"mnuBearbSuch", "Ctrl+F"},
        {"mnuBearbWeiter", "F3"},
        {"mnuBearbErset", "Ctrl+H"},
        // Ansicht
        {"mnuViewTm", "F2"},
        {"mnuViewFP", "F4"},
        {"mnuViewBerstat", "F9"},
        {"mnuViewDB", "F7"},
        {"mnuViewLitmap", "F8"},
        {"mnuViewWaypCircle", "Ctrl+P"},
        {"mnuViewWay", "Ctrl+W"},
        {"mnuViewBerWay", "Ctrl+B"},
        {"mnuViewDC", "Ctrl+K"},
        {"mnuViewNet", "Ctrl+G"},
        {"mnuViewRiver", "Ctrl+R"},
        {"mnuViewBorder", "Ctrl+J"},
        {"mnuViewTownAirAll", "Shift+F7"},
        // Berechnen
        {"mnuBerechStart", "F6"},
        // Karte
        {"mnuKartZoom", "Shift+F2"},
        {"mnuKartVollb", "Shift+F4"},
        // Extras
        {"mnuExtraOpt", "Shift+F1"},
        // The map's popup
        {"pkAktPnewDB", "Ctrl+F3"},
        {"pkAktPeditGeoN", "Ctrl+F2"},
        {"pkAktPnewGeoN", "Ctrl+F1"},
        {"pkaktWPkd", "F5"},
    };
    return keys;
}

QKeySequence commandKey(const QString& item)
{
    // Names are decoded as UTF-8 because of the ü in mnuBearbRück, which Latin-1 would turn into
    // two characters that match nothing. PortableText reads "Ctrl" and "Shift" the same in every
    // locale.
    for (const CommandKey& k : commandKeys())
        if (item == QString::fromUtf8(k.item))
            return QKeySequence::fromString(QString::fromLatin1(k.key), QKeySequence::PortableText);
    // The comparison is case-sensitive: "mnuFileNew" ends here, since the table spells it
    // "mnufileNew".
    return {};
}

}  // namespace crvtest

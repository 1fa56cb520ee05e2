// The options dialog's captions in the chosen language.
#include "settings/ui/frmOption.h"

#include "core/def_txt.h"
#include "core/program_folder.h"
#include "core/strings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace crv {

namespace {

void setCaption(QWidget* w, const QString& text)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
}

// The language buttons' flags come with the data folder.
QIcon languageFlag(const char* file)
{
    const QString path = programFile(QStringLiteral("\\files\\") + QLatin1String(file));
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

}  // namespace

void frmOption::setCaptions()
{
    setWindowTitle(resText(2580));
    cmdUeber->setText(request_.mode == OptionsOpenMode::MapPrintSetup ? resText(3631) : resText(1328));
    cmdStnd->setText(resText(2581));
    const int tabs[optionsTabCount] = {2664, 2666, 2668, 2670, 2672, 2678, 2665, 2667};
    for (int t = 0; t < optionsTabCount; ++t)
        SSTab1->setTabText(t, resText(tabs[t]));
    // All tabs stand in one row, none cut: the tab control is at least as
    // wide as its tab row.
    SSTab1->setMinimumWidth(SSTab1->tabBar()->sizeHint().width() + 8);

    const struct {
        QWidget* w;
        int id;
    } captions[] = {
        {Frame7, 2608},       {chkDBv, 2584},        {fraSV, 2612},         {Label4, 2628},
        {Frame6, 2606},       {optDB[1], 2650},      {optDB[0], 2648},      {fraCircle, 2592},
        {OptOnlyPort[1], 2652}, {optAllWayp[1], 2632}, {optAllWayp[0], 2630}, {OptOnlyPort[0], 2652},
        {Frame4[0], 2602},    {Frame4[1], 2602},     {Label3[2], 2624},     {Label3[3], 2683},
        {Label3[1], 2622},    {Label3[0], 2620},     {Label3[4], 2624},     {Label3[5], 2622},
        {Label3[6], 2620},    {fraSpeed, 2610},      {optSpd[0], 2656},     {optSpd[1], 2658},
        {FraD, 2594},         {optD[3], 2646},       {optD[0], 2642},       {optD[1], 2644},
        {Frame2[1], 2598},    {cmdSchr[1], 2590},    {cmdSchrFarb[1], 2586}, {Frame1[1], 2596},
        {cmdKartFarb[1], 2586}, {wayPSelect, 2674},  {Frame3, 2600},        {scrOptD, 2660},
        {scrOptF, 2662},      {Frame2[0], 2598},     {cmdSchrFarb[0], 2588}, {cmdSchr[0], 2590},
        {Frame1[0], 2596},    {cmdKartFarb[0], 2586}, {Label1[2], 2616},    {Label1[0], 2614},
        {Label2, 2618},       {cmdZurueck, 1323},    {Frame8, 2679},        {chkPlot, 2682},
        {cmdBa[2], 1331},     {cmdBa[0], 1332},      {cmdBa[1], 1333},      {Label6, 2686},
        {Label5[0], 2688},    {Label5[1], 2687},     {Label7[0], 2689},     {Label7[1], 2690},
        {Label7[2], 2690},    {Label7[3], 2689},     {chkTlbm, 2583},       {lblST[0], 2585},
        {lblST[1], 2587},     {cmdDefault[0], 1336}, {cmdDefault[1], 1336}, {cmdCH, 1335},
        {chkShipType, 2593},  {chkShipTypeNew, 2675}, {chkWPN, 2694},       {fraWPnames, 2676},
    };
    for (const auto& c : captions)
        if (c.w)
            setCaption(c.w, resText(c.id));
    // The fuel buttons' plain captions; the unit captions follow at once.
    optBV[4]->setText(resText(2640));
    optBV[3]->setText(resText(2638));
    optBV[1]->setText(resText(2636));
    optBV[0]->setText(resText(2634));

    // The language buttons: the name, a tab, six blanks and a hyphen.
    OptLang[0]->setText(resText(2680) + QStringLiteral("\t      -"));
    OptLang[1]->setText(resText(2681) + QStringLiteral("\t      -"));
    OptLang[0]->setIcon(languageFlag("flag_en.svg"));
    OptLang[1]->setIcon(languageFlag("flag_de.svg"));
    Command1->setText(QStringLiteral("&Standard"));
    // A default name that is still the built-in one reads in the new language.
    for (size_t i = 0; i < txtStr.size(); ++i)
        if (txtStr[i])
            txtStr[i]->setText(defaultNameInLanguage(int16_t(int(DefTxtEntry::WaypointName) + int(i)), txtStr[i]->text()));

    fillFolderGrid();
}

}  // namespace crv

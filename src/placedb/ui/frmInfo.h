// The info window: the map object under the pointer (or last clicked) with
// what the program knows of it. A place of the database or the fixed list
// shows city, country with its flag, region or description, time shift and
// a running local clock (airports: runway and ICAO code); a trip waypoint
// its kind, number, name and clock; a geographic name its category and
// name. The object stays on show when the pointer leaves it.
#pragma once

#include <QDateTime>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace crv {

class CountryTable;

class frmInfo : public QWidget {
    Q_OBJECT
public:
    explicit frmInfo(QWidget* parent = nullptr);
    ~frmInfo() override;

    struct Hooks {
        // The country table of the database window (names and flags).
        std::function<const CountryTable*()> countries;
        // Edit on a place: its row on the database window's first tab and
        // the entry dialog on it.
        std::function<void(int32_t index)> editPlace;
        // Edit on a geographic name: the entry dialog on that name.
        std::function<void(const QString& indexText)> editGeoName;
        // The window changed its own size for what it shows (its frame
        // may place it anew, clear of the windows beside it).
        std::function<void()> resizedItself;
    } hooks;

    // Shows the object of kind mapDatType at mapDatPos (see hoverKinds):
    // 9999999/22222 with onlyRefresh re-captions and shows the object on
    // show again (a waypoint of a closed trip: the prompt); a pointer move (neither
    // clicked nor refresh) over nothing, or while only clicks count, is
    // ignored; onlyRefresh with kind 0 returns to the prompt.
    void actualizeMe(int32_t mapDatPos, int16_t mapDatType, bool wasClickd, bool onlyRefresh);
    void setInfoCaptions();

    // The clock's source of UT (tests set their own).
    static std::function<QDateTime()>& utcClock();

    // The size its contents need at the width the user gave it (at least
    // the window's first size).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    enum class Display { Prompt, Place, Waypoint, GeoName };
    Display display() const { return display_; }
    int32_t shownIndex() const { return shownIndex_; }

    // The elements, named as the window knows them.
    QStackedWidget* panels = nullptr;
    QWidget* pickKnd = nullptr;
    QWidget* picWp = nullptr;
    QWidget* picGeoN = nullptr;
    QLabel* lblInfo = nullptr;
    QWidget* picInfo = nullptr;
    QLabel* Picture1 = nullptr;
    std::array<QLabel*, 8> lblBez{};
    std::array<QLabel*, 8> lblN{};
    std::array<QWidget*, 2> picS{};
    QLabel* lblWPNr = nullptr;
    QLabel* LblWpN = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblWpZeitV = nullptr;
    QLabel* lblGeoNType = nullptr;
    QLabel* lblGeon = nullptr;
    QCheckBox* chkOnlyOnMouseClick = nullptr;
    QPushButton* cmdHide = nullptr;
    std::array<QPushButton*, 2> cmdB{};
    QTimer* tmrTime = nullptr;
    QTimer* tmrWpZeitV = nullptr;

    // One tick of each clock.
    void tickPlaceClock();
    void tickWaypointClock();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildWidgets();
    // Everything inside the panels laid out for a window `width` pixels
    // wide; the window's height its display needs there. `shortfall`
    // (where given) receives how much wider a line would have to be for
    // the longest word of a value to fit on it.
    int arrange(int width, int* shortfall = nullptr);
    // The panels and the buttons along the bottom edge for the window's
    // size.
    void placeFrame(int width, int height);
    // The window sized to what it shows: the user's width (wider where one
    // word needs it, up to the room its frame gives), the user's height or
    // what the wrapped values need.
    void fitToContents();
    // The widest the window can be inside the frame's window area.
    int roomWidth() const;
    void showPlace();
    void showWaypoint(int32_t index);
    // The geographic name of that index (-1: the one under the pointer).
    void showGeoName(int32_t index);
    // The object on show once more, in the language now chosen.
    void showAgain();
    void showPrompt();
    void showFlag();
    void editClick();
    void hideClick();
    void closeClick();

    Display display_ = Display::Prompt;
    int32_t shownIndex_ = 0;
    double placeShift_ = 0;
    double waypointShift_ = 0;
    QString geoNameIndex_;
    // The size the user gave the window (at first its own first size),
    // and the size the window last gave itself.
    QSize userSize_;
    QSize ownSize_;
    QTimer* refit_ = nullptr;
};

}  // namespace crv

// The small overview map: the world picture `mima` with the trip, the
// computed route and the map window's view (a rectangle on the flat map, a
// "+" on the globe), and the zoom bar `zoomB` at its right edge. Dragging the
// rectangle pans the map window, drawing a new one zooms it, a click on the
// globe's overview turns the globe there; the zoom bar's marker shows and
// sets the zoom. It steers the map window it finds registered as "main".
#pragma once

#include "map/overview_geometry.h"

#include <QCursor>
#include <QImage>
#include <QWidget>
#include <functional>

namespace crv {

class main;

class OverviewMap : public QWidget {
    Q_OBJECT
public:
    explicit OverviewMap(QWidget* parent = nullptr);

    // The program's overview map: the one inside the window registered as
    // the small map; null before it is loaded.
    static OverviewMap* find();

    // Reads the world picture (files/litmap.bmp of the program folder); a
    // bad file is reported once and a plain world shown instead.
    void loadWorld(const QString& path);

    // Rebuilds the picture: world, route, waypoints, view, zoom bar, caption.
    void aufbau();
    // Places the view rectangle (flat) or the centre mark (globe) from the
    // map window's view.
    void shpbild_Refresh();
    // Lays the window out again and sets the caption.
    void ZoombRefr();
    // Follows a changed view without rebuilding the picture: rectangle or
    // mark, zoom marker and caption.
    void followView();

    // A step of a running route calculation: a dot in `colour` at the
    // position (longitude west positive), kept until the next rebuild.
    void plotCalculationStep(float lon, float lat, uint32_t colour);

    // Draws the world picture anew from the map window's flat map in the
    // current colours and layers (its data read from the picture's folder
    // when only the globe has been shown), stores it as `path` and shows it.
    // When the data cannot be read (reported) the file and the picture stay
    // as they were; a file that cannot be written keeps the former picture
    // and the overview keeps showing it, without a message. False in both
    // cases.
    bool renewWorld(const QString& path);

    // The first status panel and the caption of the window holding it.
    std::function<void(const QString&)> setStatusText;
    std::function<void(const QString&)> setCaption;

    // State for the tests.
    bool layoutBusy() const { return layoutBusy_; }
    const ViewRectPlacement& viewRect() const { return rect_; }
    bool rectShown() const { return rectShown_; }
    std::optional<QPointF> centreMark() const { return centreMark_; }
    QSizeF lastRequestedSize() const { return {lastWidth_, lastHeight_}; }
    double markerTop() const { return markerY_; }
    double markerDrawnTop() const { return markerDrawnY_; }
    double markerHeight() const { return markerImage_.height(); }
    const QString& caption() const { return caption_; }
    QWidget* picture() const { return mima_; }
    QWidget* zoomBar() const { return zoomB_; }
    const QImage& world() const { return world_; }
    // Overview units per pixel of the picture, horizontally and vertically.
    QPointF toUnits(QPointF pixel) const;
    QPointF toPixels(QPointF units) const;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    friend class OverviewPicture;
    friend class OverviewZoomBar;

    main* map() const;
    double scaleS() const;
    double ceiling() const;
    QSize mapSize() const;
    // The map window has a size: the overview can steer its view.
    bool canSteer() const;
    ZoomBarScale barScale() const;
    void moveViewRect(QPointF topLeft, std::optional<QSizeF> size);
    void layout();
    void drawZoomBar();
    void placeMarker();
    void drawZoomMarker();
    void showCaption(const QString& text);
    // The map window's zoom in percent of half the screen's width.
    void showZoomCaption();
    void redrawMainMap();
    void focusMap();
    bool insideRect(QPointF u) const;

    void picturePress(Qt::MouseButton button, QPointF px);
    void pictureMove(QPointF px);
    void pictureRelease(QPointF px);

    void barMove(QPoint p);
    void barPress(QPoint p);
    void barRelease(Qt::MouseButton button, QPoint p);
    void zoomFlatMap(int32_t scale);
    bool onMarker(QPoint p) const;

    QWidget* mima_ = nullptr;
    QWidget* zoomB_ = nullptr;
    QImage world_;
    QImage background_;  // the world stretched to the picture's size
    QImage scene_;       // route and waypoints
    // The area of the computed route's dots drawn since the picture was
    // last asked to show them: shown once the run hands control back.
    QRect dotsShownLater_;

    bool layoutBusy_ = false;
    bool rectDragging_ = false;
    bool rectZooming_ = false;
    double grabX_ = 0, grabY_ = 0;
    QRectF saved_;
    QPointF anchor_;
    double lastWidth_ = 0, lastHeight_ = 0;
    ViewRectPlacement rect_;
    bool rectShown_ = false;
    std::optional<QPointF> centreMark_;
    QString caption_;

    // The zoom bar.
    QImage barImage_;
    QImage markerImage_;
    QCursor zoomPointer_;
    double markerY_ = 0;
    double markerDrawnY_ = 0;
    double markerGrab_ = 0;
    double markerMaxY_ = 0;
    bool markerDragging_ = false;
    double barZoom_ = 0;
};

}  // namespace crv

#pragma once
// TVcGantt: a Gantt chart of nodes in row groups over a time axis.
//
// A node is one record of the chart's table "Maindata": texts separated by
// ";", read and written by index. What the chart draws from them is its
// design (TGanttGestaltung): which field groups the rows, which fields hold
// start and end, and the layers drawn over each bar (a layer takes its
// start, its length or end and its colour from fields, may be limited to
// nodes whose field differs from a value, may show texts and a progress).
// Colour maps translate a field's code into a colour; a histogram sums the
// minutes of one layer per day; the date line marks a moment; a calendar of
// day profiles and a week profile shades non-working time and, when
// assigned to the nodes, moves a dragged bar's start into working time.
//
// The time axis runs from TimeScaleStart to TimeScaleEnd in one of six time
// scales ("Tage", "6Stunden", "1Stunde", "Minuten", "Woche", "Quartal"),
// widened by ZoomFactor (percent). Geometry (XVon, ZeitVon, Balken,
// ZeileVon) answers without a screen.
//
// Events (std::function, each optional): left click, double click and right
// click on a node and on the empty diagram, the tooltip text, marking (a
// rubber band or Ctrl+click) and the end of a drag. A right click returning
// status 4 and a double click returning 0 show nothing of the chart's own.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

// One bar of the chart.
class TGanttKnoten {
public:
    QString Feld(int Index) const;
    void FeldSetzen(int Index, const QString& Wert);
    int Feldanzahl() const { return int(m_felder.size()); }
    const QStringList& Felder() const { return m_felder; }
    // 3 movable, 0 fixed
    int Interaktion() const { return m_interaktion; }
    bool Markiert() const { return m_markiert; }

private:
    friend class TVcGantt;
    QStringList m_felder;
    int m_interaktion = 3;
    bool m_markiert = false;
};

// A layer drawn over every bar (or the bars its filter lets through).
struct TGanttEbene {
    enum class Art { Balken, Text, Fortschritt };
    QString Name;
    Art Darstellung = Art::Balken;
    int StartFeld = -1;
    int DauerFeld = -1;  // minutes from the start; or
    int EndeFeld = -1;   // the end's field
    QString Farbtabelle; // colour map and the field with its code
    int FarbFeld = -1;
    QColor Farbe = Qt::gray;  // without a colour map
    int FilterFeld = -1;      // only nodes whose field is not FilterWert
    QString FilterWert;
    bool Gepunktet = false;   // dotted red border
    QList<int> TextFelder;    // shown side by side
    int FortschrittFeld = -1; // percent
    bool Sichtbar = true;
};

// The design of a chart: what the nodes' fields mean to it.
struct TGanttGestaltung {
    int Feldanzahl = 0;
    int IdFeld = 0;       // the table's first field
    int GruppenFeld = -1; // one row per value, sorted ascending
    int StartFeld = -1;
    int EndeFeld = -1;
    int DauerFeld = -1;
    QList<int> StartFelderMitziehen;  // moved along with the start by a drag
    QString Datumsformat = QStringLiteral("dd.MM.yyyy hh:mm:ss");
    QList<TGanttEbene> Ebenen;
    QStringList Farbtabellen;
    QString Histogramm;       // name; empty: none
    QString HistogrammKurve;
    QString HistogrammEbene;  // the layer whose minutes it sums per day
    QString Datumslinie;
    QString Kalender;
};

struct TGanttKurve {
    QString Name;
    QColor Linie = Qt::black;
    QColor Hintergrund = Qt::white;
    QColor Vordergrund = Qt::blue;
};

struct TGanttHistogramm {
    QString Name;
    QString Ebene;
    bool Sichtbar = false;
    double Minimum = 0;
    double Maximum = 1440;
    TGanttKurve Kurve;
};

// A calendar: day profiles of working intervals and a week profile naming
// the profile of each weekday (1 Monday … 7 Sunday) for a date range.
class TGanttKalender {
public:
    struct Intervall {
        QTime Von, Bis;
    };
    QString Name;
    // clears a day profile (the working intervals inside the span go)
    void Tag_Leeren(const QString& Profil, const QTime& Von, const QTime& Bis);
    void Intervall_Hinzufuegen(const QString& Profil, const QTime& Von, const QTime& Bis);
    QList<Intervall> Intervalle(const QString& Profil) const { return m_profile.value(Profil); }
    // the week profile's day profile for the weekdays from…to
    void Woche_Setzen(const QString& Wochenprofil, int TagVon, int TagBis, const QString& Profil);
    // assigns the week profile for the dates from…to
    void Wochenprofil_Zuweisen(const QString& Wochenprofil, const QDate& Von, const QDate& Bis);
    // a moment with no assignment counts as working time
    bool Arbeitszeit(const QDateTime& Zeitpunkt) const;
    // the moment itself when it is working time, else the next start of a
    // working interval within two weeks (the moment when there is none)
    QDateTime Naechste_Arbeitszeit(const QDateTime& Zeitpunkt) const;

private:
    QString profilAm(const QDate& Tag) const;
    QHash<QString, QList<Intervall>> m_profile;
    QHash<QString, QMap<int, QString>> m_wochen;
    struct Zuweisung {
        QString Woche;
        QDate Von, Bis;
    };
    QList<Zuweisung> m_zuweisungen;
};

class TVcGantt : public QWidget {
    Q_OBJECT
public:
    explicit TVcGantt(QWidget* parent = nullptr);
    ~TVcGantt() override;

    // the design; removes all nodes
    void Gestaltung_Setzen(const TGanttGestaltung& G);
    const TGanttGestaltung& Gestaltung() const { return m_gestaltung; }

    // --- properties ------------------------------------------------------------
    bool ShowToolTip = true;
    int ToolTipDuration = 5000;  // ms a tooltip stays
    bool AssignCalendarToNodes = false;
    QDateTime TimeScaleStart() const { return m_start; }
    QDateTime TimeScaleEnd() const { return m_ende; }
    void SetTimeScaleStart(const QDateTime& T);
    void SetTimeScaleEnd(const QDateTime& T);
    int ZoomFactor() const { return m_zoom; }
    void SetZoomFactor(int Prozent);

    // --- nodes -------------------------------------------------------------------
    // a node from one record text (missing fields are empty)
    TGanttKnoten* Knoten_Einfuegen(const QString& Satz);
    // the same from the record's fields, as a caller that has them apart
    TGanttKnoten* Knoten_Einfuegen(QStringList Felder);
    // ends a loading: lays the chart out anew
    void Laden_Beenden();
    void Alle_Knoten_Entfernen();
    // the node's changed fields take effect
    void Knoten_Anwenden(TGanttKnoten* K);
    void Knoten_Loeschen(TGanttKnoten* K);
    void Interaktion_Setzen(TGanttKnoten* K, int Wert);
    void Markieren(TGanttKnoten* K, bool Markiert);
    // every node in the order of the table "Maindata"
    QList<TGanttKnoten*> Knoten() const;
    // kind 0 all nodes, 2 the marked ones
    QList<TGanttKnoten*> Auswahl(int Art) const;
    int Anzahl() const { return int(m_knoten.size()); }
    // the first field of every record of "Maindata" in order
    QStringList Datentabelle_Ids() const;
    // drops row groups left without a node
    void Leere_Gruppen_Entfernen();
    // Rows of groups that have no node yet (a node may come into them):
    // shown beside the groups of the nodes and kept by
    // Leere_Gruppen_Entfernen; a group given before and no longer given
    // goes when no node holds it.
    void Gruppen_Vorgeben(const QStringList& Gruppen);

    // --- time scales ------------------------------------------------------------------
    static QStringList Zeitskalen();
    bool Zeitskala_Vorhanden(const QString& Name) const { return Zeitskalen().contains(Name); }
    bool Zeitskala_Setzen(const QString& Name);
    QString Zeitskala() const { return m_zeitskala; }

    // --- layers, colour maps ------------------------------------------------------------
    bool Ebene_Zeigen(const QString& Name, bool Sichtbar);
    bool Ebene_Sichtbar(const QString& Name) const;
    bool Farbtabelle_Leeren(const QString& Name);
    bool Farbtabelle_Eintragen(const QString& Name, const QString& Schluessel, const QColor& Farbe);
    // the colour of a key; invalid for a key without entry
    QColor Farbtabelle_Farbe(const QString& Name, const QString& Schluessel) const;
    QStringList Farbtabelle_Schluessel(const QString& Name) const;

    // --- histograms ------------------------------------------------------------------------
    int Histogramme() const { return m_histogramm ? 1 : 0; }
    TGanttHistogramm* Histogramm(const QString& Name);
    void Histogramm_Zeigen(const QString& Name, bool Sichtbar);
    // the minutes of the histogram's layer per day
    QMap<QDate, double> Histogramm_Werte(const QString& Name) const;
    // the value range to the smallest and largest value
    void Histogramm_Einpassen(const QString& Name);

    // --- date line, calendar ---------------------------------------------------------------
    bool Datumslinie_Setzen(const QString& Name, const QDateTime& T);
    QDateTime Datumslinie() const { return m_datumslinie; }
    TGanttKalender* Kalender(const QString& Name);
    void Kalender_Aktuell(const QString& Name);
    const TGanttKalender* Aktueller_Kalender() const;

    // --- scrolling --------------------------------------------------------------------------
    void Scrollen_Zu(const QDateTime& T);
    void Knoten_Zeigen(TGanttKnoten* K);
    // the time axis from the earliest start to the latest end of the nodes,
    // widened by `Rand` minutes on each side
    void Zeitbereich_Einpassen(int Rand);
    QDateTime Sichtbarer_Anfang() const;

    // --- geometry ------------------------------------------------------------------------------
    QDateTime Start(const TGanttKnoten* K) const;
    QDateTime Ende(const TGanttKnoten* K) const;
    QStringList Zeilen() const { return m_zeilen; }
    double Pixel_Pro_Minute() const;
    double XVon(const QDateTime& T) const;
    QDateTime ZeitVon(double X) const;
    // the row under y (-1 outside)
    int ZeileVon(double Y) const;
    QRectF Balken(const TGanttKnoten* K) const;
    QRectF Ebenenbalken(const TGanttKnoten* K, const TGanttEbene& E) const;
    // the node under the point, the topmost first
    TGanttKnoten* KnotenBei(const QPointF& P) const;
    // the label of a tick of the time axis in that time scale (German day
    // and month names: "Mi 16.12."), and the labels of the ticks in view
    static QString Zeitachsen_Text(const QString& Zeitskala, const QDateTime& T);
    QStringList Zeitachse() const;
    static constexpr int Kopfhoehe = 40;
    static constexpr int Zeilenhoehe = 28;
    static constexpr int Beschriftungsbreite = 160;
    static constexpr int Histogrammhoehe = 80;

    // The drag of a node ended at `Start` in row `Zeile`: fields of the
    // start (and the ones moved along), the end and the group follow; the
    // calendar moves the start into working time when assigned and asked
    // (a drag with the mouse asks).
    void Verschieben(TGanttKnoten* K, const QDateTime& Start, int Zeile, bool KalenderBeachten = false);
    // The tooltip text of the point (the event's answer; empty: none).
    QString Tooltip_Text(const QPointF& P);
    // Marks the nodes inside the rectangle (events as a rubber band does).
    void Rechteck_Markieren(const QRectF& R, bool Hinzufuegen);

    // --- events ----------------------------------------------------------------------------
    std::function<void(TGanttKnoten*, int x, int y, int& returnStatus)> OnNodeLClick;
    std::function<void(TGanttKnoten*, int x, int y, int& returnStatus)> OnNodeLDblClick;
    std::function<void(TGanttKnoten*, int x, int y, int& returnStatus)> OnNodeRClick;
    std::function<void(int x, int y, int& returnStatus)> OnDiagramRClick;
    // hit object: the node or nullptr; type 1 node, 2 histogram, 0 other
    std::function<void(TGanttKnoten* hitObject, int hitObjectType, int x, int y, QString& toolTipText,
                       int& returnStatus)>
        OnToolTipText;
    std::function<void(const QList<TGanttKnoten*>& NodeCollection, int& returnStatus)> OnNodesMark;
    std::function<void()> OnNodesMarkComplete;
    std::function<void(TGanttKnoten*, bool isLastNodeInSeries)> OnNodeModifyComplete;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    bool event(QEvent*) override;
    QSize sizeHint() const override;

private:
    QDateTime lesen(const QString& Text) const;
    QString schreiben(const QDateTime& T) const;
    // a node's group becomes a row (sorted when the loading ends)
    void gruppeAufnehmen(const QString& Gruppe);
    void zeilenBilden();
    // the rows a node holds, and those of `AuchLeer` without one
    void zeilenBehalten(const QSet<QString>& AuchLeer);
    void groesseSetzen();
    int hoeheDiagramm() const;
    void malen(QPainter& P);

    TGanttGestaltung m_gestaltung;
    std::vector<std::unique_ptr<TGanttKnoten>> m_knoten;
    QStringList m_zeilen;
    QSet<QString> m_zeilenMenge;
    QSet<QString> m_vorgegeben;
    bool m_zeilenSortieren = false;
    QDateTime m_start, m_ende;
    int m_zoom = 100;
    QString m_zeitskala = QStringLiteral("Tage");
    double m_scrollX = 0;
    QHash<QString, QHash<QString, QColor>> m_farbtabellen;
    QHash<QString, QStringList> m_farbreihenfolge;
    std::unique_ptr<TGanttHistogramm> m_histogramm;
    QDateTime m_datumslinie;
    QHash<QString, std::shared_ptr<TGanttKalender>> m_kalender;
    QString m_aktuellerKalender;

    // mouse
    TGanttKnoten* m_ziehen = nullptr;
    QPointF m_druck, m_versatz;
    bool m_gezogen = false;
    bool m_rahmen = false;
    QPointF m_rahmenAktuell;
};

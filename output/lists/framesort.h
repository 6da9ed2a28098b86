#pragma once
// The two sort frames of the older selection lists and overviews: the window
// fills them in code with criteria (display text and SQL expression), the
// user moves criteria from the drop-down of available ones into the ordered
// list of chosen ones, and the window reads the "order by" clause.
//
// TFFrameSort is the plain frame (in a group box " Sortierung ");
// TFFrameSortFilter is the variant of the overviews with data-inspector
// filters: its drop-down is disabled while nothing is left to choose, it
// hands out the pair of a chosen entry (stored with the saved user filters)
// and keeps the field names of its window.
//
// The clause holds only SQL expressions the window itself gave with
// AddSortVerfuegbar / AddSortAusgewaehlt.
#include <QStringList>
#include <QWidget>

class QAction;
class QComboBox;
class QGroupBox;
class QListWidget;
class QMenu;

class TFFrameSort : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFFrameSort")
public:
    explicit TFFrameSort(QWidget* parent = nullptr);
    virtual QString className() const { return QStringLiteral("TFFrameSort"); }

    void AddSortVerfuegbar(const QString& Anzeige, const QString& SQL);
    // Position >= 0 moves the new entry there (at most the last place), -1
    // leaves it at the end; a display text already chosen changes nothing.
    // A display text among the available criteria takes their SQL expression.
    void AddSortAusgewaehlt(const QString& Anzeige, const QString& SQL, int Position);
    // Restoring a saved choice (user filters keep display texts): the
    // available criterion of that display text is chosen with its own SQL
    // expression; false, and nothing chosen, for an unknown display text.
    bool AddSortAusgewaehltGespeichert(const QString& Anzeige, int Position);
    void DeleteSortAusgewaehlt(int Index);
    void DeleteAlleSortAusgewaehlt();
    void ClearSortVerfuegbar();
    // "order by A, B desc" of the chosen entries; empty when none is chosen
    QString _GetOrderByString();

    // --- controls -----------------------------------------------------------
    QComboBox* cbSortVerfuegbar = nullptr;
    QListWidget* lbxSortAusgewaehlt = nullptr;
    QMenu* PopSortierFelder = nullptr;
    QAction* EintragLoeschen = nullptr;
    QAction* AlleEintraegeLoeschen = nullptr;

    // the lists as they stand: available "display TAB SQL" (sorted), chosen
    // display texts in order, chosen pairs (sorted, for look-ups)
    QStringList Verfuegbar() const { return m_verfuegbar; }
    QStringList Ausgewaehlt() const;
    QStringList AusgewaehltMerk() const { return m_merk; }

    // --- user actions, as the controls run them ----------------------------
    // picking the drop-down entry with that index
    void Auswaehlen(int ComboIndex);
    // the chosen line `Von` dropped onto line `Nach`
    void Verschieben(int Von, int Nach);
    // a chosen line dropped onto the drop-down / the frame: deletes the
    // selected line
    void AuswahlEntfernen();

protected:
    TFFrameSort(QWidget* parent, bool mitGruppe);
    // the frame's own name in its error reports
    virtual QString routinenName() const { return QStringLiteral("FrameSort"); }
    // the drop-down gained or lost its last available criterion
    virtual void verfuegbarGeaendert() {}
    void baueSteuerelemente(bool mitGruppe);
    bool eventFilter(QObject* watched, QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

    // the pair of a display text in a list of pairs, -1 when none
    static int indexVonAnzeige(const QStringList& paare, const QString& anzeige);
    void fuelleVerfuegbar();

    QStringList m_verfuegbar;
    QStringList m_merk;
    QGroupBox* grpBoxSort = nullptr;
    int m_ziehZeile = -1;
    bool m_fuellt = false;
};

class TFFrameSortFilter : public TFFrameSort {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFFrameSortFilter")
public:
    explicit TFFrameSortFilter(QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("TFFrameSortFilter"); }

    // the display text and SQL expression of the chosen entry, both trimmed
    bool _GetStringAndValue(int Index, QString& Anzeige, QString& SQL);
    void SetAlleFeldNamen(const QString& Text);
    bool IstFeldName(const QString& Name) const;

    QStringList lb_AlleFeldNamen;

    // a drag of a chosen line starts / ends
    void ZiehenBeginnt();
    void ZiehenEndet();

protected:
    QString routinenName() const override { return QStringLiteral("FrameSortFilter"); }
    void verfuegbarGeaendert() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

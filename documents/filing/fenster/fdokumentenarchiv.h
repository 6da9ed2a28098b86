#pragma once
// TFDokumentenArchiv: the documents filed for the record a business form
// shows, embedded borderless into the form (the side pager's filing tab,
// or a panel of the form's own). The host's filing key is its
// zQuorDokuRubrik (else its class); the host hands the record's key values
// with _Satz_Zeigen whenever its record changes (IDokumentenablage, the
// class the forms see).
//
// "Dokumente" shows the form's folders with the record's documents, their
// sub-folders and linked hard-disk folders; "Reporte" the documents printed
// for the record between "von" and "bis". From the tree the user creates,
// opens, copies, cuts, pastes, moves (drag and drop) and deletes documents,
// creates folders, links hard-disk folders, files a file dropped from the
// desktop, starts a serial-letter template and opens the overview. The
// host's document button shows "public/record" counts, red while the record
// has documents.
#include <QHash>
#include <QPointer>

#include "core/forms/dokumentenanzeige.h"
#include "core/forms/quorform_mv.h"
#include "documents/filing/daten/datadoku.h"

class QPushButton;
class QAbstractButton;
class QAction;
class QDateEdit;
class QMenu;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TFDokuDetail;
class TfDoku_Felder;

class TFDokumentenArchiv : public TFQuorForm_MV, public IDokumentenablage {
    Q_OBJECT
    Q_PROPERTY(QString FormularClassName MEMBER FormularClassName)
public:
    explicit TFDokumentenArchiv(QWidget* owner = nullptr);

    // --- what the host hands over ----------------------------------------------------------
    // the record's key values, its key (the first value) and the tree anew
    void _Satz_Zeigen(const QStringList& Werte) override;
    void _Params_Setzen(const QStringList& Params);
    // the record key (SatzID), the folder tag the host selects and its position
    void _Rubrik_Einstellen(const QString& Schluessel, int Tag, const QString& Pos);
    void _Baum_Aufbauen();
    void _Rave_Baum();
    void _Aktualisieren();
    // the host's document button, redrawn with the counts
    void _Button_Setzen(QAbstractButton* Knopf) { Button = Knopf; }
    static void _Dokumente_Button_Zeichnen(T_dataDoku* Doku, const QString& FClassname, const QString& IDStr,
                                           bool Offen, QAbstractButton* Knopf);

    QString FormularClassName;
    QStringList Params;
    QString SatzID;
    QString AktuellePos;
    int AktuellerTag = 0;
    QString LetztesVerzeichnis;
    QPointer<QAbstractButton> Button;

    // --- the tree and its commands -----------------------------------------------------------
    // the node's record (empty for an unknown item)
    TDokuKnoten Knoten(const QTreeWidgetItem* Item) const;
    QTreeWidgetItem* _Knoten_Suchen(int RubrikNr, int DokuNr = 0) const;
    // a new document in the folder of the node; the details window (not yet stored)
    TFDokuDetail* _Neues_Dokument(QTreeWidgetItem* Item, const QString& Pos);
    // the file dropped onto the node: the details window pre-filled with it
    TFDokuDetail* _Datei_Ablegen(QTreeWidgetItem* Item, const QString& Datei);
    // the document moved onto the folder of the node, after asking
    bool _Verschieben(QTreeWidgetItem* Ziel, QTreeWidgetItem* Gezogen);
    bool EinfuegenClick(bool MitPosition);
    bool AusschneidenClick();
    bool LoeschenClick();
    TfDoku_Felder* SerienbriefClick();
    // the entries of the menu enabled for the current node
    void _Menue_Einstellen();

    QTabWidget* pcBaeume;
    QTreeWidget* tvDokumente;
    QTreeWidget* tvReporte;
    QDateEdit* dtVon;
    QDateEdit* dtBis;
    QPushButton* btnAktualisieren;
    QPushButton* btnSerienbrief;
    QPushButton* btnUebersicht;
    QMenu* pmDokumente;
    QAction* mnuAktualisieren;
    QAction* mnuNeuesDokument;
    QAction* mnuDokumentBearbeiten;
    QAction* mnuDokumentOeffnen;
    QAction* mnuNeuAktuellePosition;
    QAction* mnuFestplatteZuordnen;
    QAction* mnuNeuerOrdner;
    QAction* mnuVerzeichnisErstellen;
    QAction* mnuKopieren;
    QAction* mnuAusschneiden;
    QAction* mnuEinfuegen;
    QAction* mnuEinfuegenAktuellePosition;
    QAction* mnuLoeschen;
    QAction* mnuSerienbrief;
    QAction* mnuUebersicht;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    T_dataDoku* doku() const;
    // the tree has nodes, else the notice that there is no structure
    bool struktur();
    QTreeWidgetItem* ordnerHinzu(QTreeWidgetItem* Eltern, const TDokuKnoten& k);
    int dokumenteEinlesen(QTreeWidgetItem* Item);
    void unterordnerEinlesen(QTreeWidgetItem* Item);
    int festplatteEinlesen(QTreeWidgetItem* Item, const QString& Ordner, int Tiefe);
    void oeffnen(QTreeWidgetItem* Item);
    void neuerOrdner(QTreeWidgetItem* Item, const QString& Verzeichnis);
    void detailFertig(TFDokuDetail* f);

    QHash<const QTreeWidgetItem*, TDokuKnoten> m_knoten;
    QHash<const QTreeWidgetItem*, TDokuKnoten> m_rave;
    QTreeWidgetItem* m_ziehknoten = nullptr;
    QPoint m_ziehstart;
};

#pragma once
// TFArtikel_Zeichnungen ("Zeichnungsarchiv"): the article tab with the
// article's drawings and documents (DOKUMENTE rows, DOKUID "Artikel") and a
// preview of the current one; adding a file registers it (the file is not
// copied), deleting removes the registration (the file stays). "Zeichnung
// öffnen" hands a file to the desktop only when it lies inside a drawing
// folder (the settings' PFADVORGABE_ARTIKEL_GRAFIK, Haupt.ini [Zeichnungen]
// Zeichnungsverzeichnis) and is a document, never a program.
// TFBildGrossAnsicht ("Bild Großansicht"): one drawing or PDF large.
#include <QVariantMap>
#include <functional>

#include "core/forms/artikelreiterseite.h"
#include "core/forms/quorform_mv.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
class TDokumentVorschau;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFArtikel_Zeichnungen : public TFQuorForm_MV, public IArtikelReiterSeite, public IArtikelReiterSpeichern {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikel_Zeichnungen")
public:
    Q_INVOKABLE explicit TFArtikel_Zeichnungen(QWidget* owner = nullptr);
    ~TFArtikel_Zeichnungen() override;

    Q_INVOKABLE void _Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel) override;
    Q_INVOKABLE bool _Speichern() override;
    void _Artikel_Setzen(const QString& artikelNr);
    void _ZeichnungenErmitteln();
    void _Vorschau_Leeren();
    // the preview of the current row (what the timer runs)
    void Vorschau_Aktualisieren();

    // "Zeichnung hinzufügen" (asks for the file) and the step behind it: a
    // new row for the file, or the file of the current row replaced
    void Zeichnung_Hinzufuegen();
    bool Datei_Uebernehmen(const QString& pfad, bool neueZeile);
    void Zeichnung_Loeschen();
    void Zeichnung_Oeffnen();
    void Grossansicht();

    // the row commands of the path and report cells (the grid's popup):
    // another file for the current row, the report project file (its
    // report name emptied), the reports of that file and the choice of one
    void Pfad_Ersetzen();
    bool Reportdatei_Setzen(const QString& Datei);
    // the reports of REPORTDATEI; an information box when it is empty or
    // missing (then an empty list)
    QStringList Reportnamen();
    bool Reportname_Setzen(const QString& Name);
    // the report-object cell: "name TAB number" of the reports that may print
    // documents; the document-class cell: the archive's document classes
    // (empty while the document area is not there)
    QStringList Reportobjekte();
    QStringList Dokumentenklassen();
    // a number column of the current row (0: empty), stored at once
    bool Nummer_Setzen(const QString& Feld, int Nummer);
    // chooses a file (open-file dialog with title, start and filter); tests set it
    std::function<QString(const QString& Start, const QString& Filter)> DateiWaehlen;

    // folder + name of the current row (empty when none); an archive row
    // gives the archive's path (document area) when it is installed
    QString Aktuelle_Datei() const;
    // the folders whose files may be opened
    static QStringList Zeichnungsordner();

    QCheckBox* cb_GeloeschteAnzeigen;
    mv::comp::TwowDBGrid* dbgd_st_doc;
    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Oeffnen;
    QPushButton* btn_Grossansicht;
    TDokumentVorschau* pnl_Vorschau;
    QLabel* lbl_Status;
    QTimer* Timer_Vorschau;
    mv::db::Transaction* ta_Dokumente;
    mv::db::Query* qry_St_Dokumente;
    mv::db::DataSource* ds_St_Dokumente;

protected:
    void doDestroy() override;

private:
    void knoepfeSetzen();
    void zellenAufbauen();
    bool zeileSpeichern(const QString& Feld, const QString& Wert, bool ReportnameLeeren);
    QString m_artikelNr;
};

class TFBildGrossAnsicht : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFBildGrossAnsicht")
public:
    Q_INVOKABLE explicit TFBildGrossAnsicht(QWidget* owner = nullptr);
    // kind 2 (drawing) or 3 (PDF) from folder and name; true when shown
    Q_INVOKABLE bool LoadFile(int art, const QString& ordner, const QString& name);

    TDokumentVorschau* pnl_Bild;
    QPushButton* btn_Schliessen;
};

#pragma once
// The batch window TFChargen ("Chargen: Datenerfassung"), the modal batch
// list TFChargenListe ("Chargen-Liste"), the documents panel
// TFChargenDokumente and the document dialog TFChargenDokBearbeiten.
#include <QList>
#include <memory>

#include "core/forms/listenfenster.h"
#include "core/forms/quorform_mv.h"
#include "core/forms/satzfenster.h"
#include "platform/db/query.h"
#include "stock/chargen/chargendokumente.h"
#include "stock/daten/chargenauswahl.h"
#include "stock/daten/datachargen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class TFChargenDokumente;
namespace mv::db {
class Query;
}

class TFChargen : public TFSatzfenster {
    Q_OBJECT
    // the hand-over of a window that opens the batch window by name: a new
    // batch prefilled from a goods receipt, shown modally; the saved number
    Q_PROPERTY(TChargeVorbelegung Vorbelegung READ Vorbelegung WRITE _Vorbelegen)
    Q_PROPERTY(int Ergebnis_Chargennummer READ Ergebnis_Chargennummer)
public:
    // Modus 0 new batch (ChargenNr -1: drawn on showing), 1 edit
    Q_INVOKABLE explicit TFChargen(QWidget* owner = nullptr);
    static TFChargen* Create_Teil(QWidget* owner, bool Modal, const QString& ChargenNrLieferant, const QString& TeileArt,
                                  const QString& TeileNr, int ChargenNr, int Modus, QObject* Aufrufer);
    // prefilled from a goods receipt; numbers -1 stay empty
    static TFChargen* Create_Wareneingang(QWidget* owner, bool Modal, const QString& ChargenNrLieferant,
                                          const QString& LieferscheinNrLieferant, int LieferantNr, int BestellPos,
                                          int BestellNr, const QString& TeileArt, const QString& TeileNr, int ChargenNr,
                                          int Modus, QObject* Aufrufer);

    // a new modal batch (number drawn on showing) with the receipt's values
    void _Vorbelegen(const TChargeVorbelegung& Werte);
    TChargeVorbelegung Vorbelegung() const { return m_vorbelegung; }

    // the batch number for the caller: -1 while the batch was never saved
    int Ergebnis_Chargennummer() const { return m_gespeichert ? m_chargenNr : -1; }
    int Chargennummer() const { return m_chargenNr; }

    bool _Chargennummer_NextNummer();
    void _Daten_Ermitteln();
    // the reference checks and the save; false (message shown) when refused
    Q_INVOKABLE bool _Eingaben_Speichern();
    bool _Speichern_Und_Laden();
    // leaving a field with a value checks it; false: message shown
    bool Bestellung_Pruefen();
    bool Teil_Pruefen();
    bool Lieferant_Pruefen();
    // the purchase-order list ("Bestellungen / Anfragen") shown modally:
    // the picked order and its supplier into the fields; false without a pick
    bool Bestellliste_Auswahl();

    QLineEdit* edChargennummer;
    QComboBox* cbTeileart;
    QLineEdit* edTeilenummer;
    QPushButton* btnArtikel;
    QPushButton* btnMaterial;
    QLineEdit* edChargennummerLieferant;
    QLineEdit* edBestellnummer;
    QPushButton* btnBestellung;
    QLineEdit* edBestellposition;
    QLineEdit* edLieferantennummer;
    QPushButton* btnLieferant;
    QLineEdit* edLieferscheinnummer;
    QCheckBox* cbGeloescht;
    QTabWidget* pcSeiten;
    QTextEdit* reBemerkung;
    QPushButton* btnSpeichernSchliessen;
    TFChargenDokumente* pnlDokumente = nullptr;
    T_dataChargen* dataChargen;
    // the search window that opened the window: told the "Gelöscht" state
    class TFChargenVerwaltung* Aufrufer = nullptr;

protected:
    void doShow() override;
    // closing drops unsaved input without asking, as the window always did
    bool closeQuery() override;
    // the record of a batch number (a change notice, the base's loading)
    bool Kopf_Laden(const QString& Schluessel) override;
    // "Speichern": the reference checks and the save through the service
    bool Kopf_Speichern() override { return _Eingaben_Speichern(); }
    // "Abbrechen": the fields as last read or saved
    void Kopf_Verwerfen() override;
    bool Kopf_Geaendert() const override;

private:
    static TFChargen* erzeugen(QWidget* owner, bool Modal, int ChargenNr, int Modus);
    bool datenSpeichern();
    void vorbelegungZeigen();
    // the fields as a record, and a record into the fields
    TChargeSatz eingaben() const;
    void zeigen(const TChargeSatz& s);
    // the fields as last read or saved
    TChargeSatz m_stand;
    int m_chargenNr = -1;
    int m_modus = 0;
    bool m_neu = false;
    bool m_gespeichert = false;
    bool m_angezeigt = false;
    TChargeVorbelegung m_vorbelegung;
};

class TFChargenListe : public TFListenfenster {
    Q_OBJECT
    // the hand-over of a window that opens the list by name: the part the
    // list is limited to, whether it was left without a pick, the pick
    Q_PROPERTY(QString Filter_TeileNr READ Filter_TeileNr WRITE _Setze_Filter_TeileNr)
    Q_PROPERTY(bool Abgebrochen MEMBER Abgebrochen)
    Q_PROPERTY(int ChargenNr MEMBER ChargenNr)
public:
    Q_INVOKABLE explicit TFChargenListe(QWidget* owner = nullptr);
    // Begrenzt: only the first 100 rows
    void _Chargen_Auflisten(bool Begrenzt);
    void _Setze_Filter_TeileNr(const QString& TeileNr);
    QString Filter_TeileNr() const;
    // takes the highlighted batch over and closes
    Q_INVOKABLE void Uebernehmen() { TFListenfenster::Uebernehmen(); }
    void Filter_Loeschen();
    // "Daten exportieren": the listed rows through the core's export
    void Daten_Exportieren();

    QLineEdit* edChargennummer;
    QLineEdit* edTeilenummer;
    QComboBox* cbTeileart;
    QCheckBox* cbGeloeschte;
    // the list (the kit's grid under its name here)
    mv::comp::TwowDBGrid* grd_Chargen;
    QPushButton* btnAktualisieren;
    QPushButton* btnFilterLoeschen;
    QPushButton* btnUebernehmen;
    QPushButton* btnAbbrechen;
    int ChargenNr = -1;
    bool Abgebrochen = true;

protected:
    void FormCreate() override;
    void doShow() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    void Auswahl_Uebergeben() override;
    void Auswahl_Abbrechen() override;

private:
    bool m_begrenzt = false;
};

// the documents of one batch, embedded into a host window
class TFChargenDokumente : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFChargenDokumente(QWidget* owner = nullptr);
    bool eventFilter(QObject* o, QEvent* e) override;
    void _Setze_Chargennummer(int ChargenNr);
    // 0 back to the remembered row, 1 to the last row
    void _Chargen_Dokumente_Ermitteln(int Positionierung);
    void Neu();
    void Bearbeiten();
    void Loeschen();
    // opens the current row's file with the desktop's viewer; false with
    // the warning when it is not in the batch folder
    bool Oeffnen();
    // files dropped onto the list: the first one is attached after asking
    void Dateien_Ablegen(const QStringList& Dateien);
    QString Ordner() const;
    // the host window (a batch window is saved before a document is added)
    TFChargen* Gastgeber = nullptr;

    QLabel* lblTitel;
    QTableWidget* grdDokumente;
    QPushButton* btnNeu;
    QPushButton* btnBearbeiten;
    QPushButton* btnLoeschen;

private:
    int m_chargenNr = -1;
    QList<TChargenDokument> m_dokumente;
    mv::db::Transaction* ta_Lokal;
};

class TFChargenDokBearbeiten : public TFQuorForm_MV {
    Q_OBJECT
public:
    // Modus 0 new, 1 edit the document Nummer
    TFChargenDokBearbeiten(QWidget* owner, int ChargenNr, int Modus, int Nummer);
    // a dropped file: the source and the stored name formed from it
    void _Datei_Setzen(const QString& Datei);
    // the class chosen by its index in the class box
    void Klasse_Waehlen(int Index);
    void Uebernehmen();

    QComboBox* cbKlasse;
    QLineEdit* edDateiname;
    QPushButton* btnDatei;
    QCheckBox* cbErfassung;
    QPushButton* btnUebernehmen;
    QPushButton* btnAbbrechen;
    // the text of a failed copy or rename ("" when none)
    QString Dateifehler;

private:
    QString maske(int Index) const;
    int m_chargenNr;
    int m_modus;
    TChargenDokument m_dokument;
    QList<TChargenDokKlasse> m_klassen;
    QString m_ordner;
    QString m_quelle;
    QString m_gemerkt;
    int m_klasseIndex = -1;
    mv::db::Transaction* ta_Lokal;
};

// the modal batch list; true and the picked number unless cancelled
bool _Chargenliste_Auswahl(QWidget* Owner, const QString& TeileNr, int& ChargenNr);

#pragma once
// TFErstmusterpruefberichtUebersicht ("Erstmusterprüfberichte (Übersicht)"):
// the first article inspection reports with their filters (numbers, the
// creation date, texts as beginnings, Ja/Nein per flag, the deleted ones
// on request) and the user's sort order. Without any filter it shows the
// first 50 reports and says so. A double click (or "Ändern") opens the
// report with every stored value; a click on a column title opens the
// article, order, delivery note or customer it names.
//
// Callers preset it: the order form with Aufrufer "Auftrag", BelegNr and
// Position (set before it is shown), the customer delivery note with its
// number as the window's key.
#include "core/forms/listenfenster.h"
#include "quality/daten/empbuebersicht.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class TFErstmusterpruefberichtUebersicht : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFErstmusterpruefberichtUebersicht")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
    Q_PROPERTY(QString Aufrufer MEMBER m_aufrufer)
    Q_PROPERTY(int Position MEMBER m_position)
    Q_PROPERTY(int BelegNr MEMBER m_belegNr)
public:
    Q_INVOKABLE explicit TFErstmusterpruefberichtUebersicht(QWidget* owner = nullptr);
    ~TFErstmusterpruefberichtUebersicht() override;

    // the filter as the controls hold it
    TEmpbFilter Filter() const;
    TEmpbSortierung Sortierung() const;
    // opens the report with its stored values; false (told) when it is gone
    bool _Erstmusterpruefbericht_Oeffnen(int Nummer);
    // "CSV-Export": the list's visible columns into a file of the current
    // folder; its path (empty when it could not be written)
    QString _CSV_Export();
    QPushButton* btn_Export;

    QLineEdit* edt_EMPBNummer;
    QDateEdit* dtp_AnlagedatumVon;
    QDateEdit* dtp_AnlagedatumBis;
    QLineEdit* edt_AuftragNr;
    QLineEdit* edt_AuftragPos;
    QLineEdit* edt_LieferscheinNr;
    QLineEdit* edt_LieferscheinPos;
    QLineEdit* edt_KundenNr;
    QLineEdit* edt_ArtikelNr;
    QLineEdit* edt_ArtikelBez;
    QLineEdit* edt_BestellNr;
    // "Ja" and "Nein" of each flag in the order of TEmpbFilter::Kennzeichenspalten
    QList<QCheckBox*> chbx_Ja;
    QList<QCheckBox*> chbx_Nein;
    QCheckBox* chbx_GeloeschteEMPBFiltern;
    QListWidget* lv_Sortierung;
    QRadioButton* rb_Aufsteigend;
    QRadioButton* rb_Absteigend;
    QLabel* lbl_Hinweis;

protected:
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Satz_Aendern(const QString& Schluessel) override;
    void Geladen() override;
    void doShow() override;

private:
    void sortierungVerschieben(int Richtung);

    QString m_aufrufer;
    int m_position = -1;
    int m_belegNr = -1;
    int m_lieferschein = -1;
    bool m_gezeigt = false;
    bool m_hinweis = false;
};

// opens the first article inspection report with every stored value; false
// (told) when it is gone
bool Erstmusterpruefbericht_Mit_Werten_Oeffnen(int Nummer);

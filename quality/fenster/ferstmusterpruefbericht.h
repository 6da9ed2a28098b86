#pragma once
// TFErstmusterpruefbericht ("Erstmusterprüfbericht"): one first article
// inspection report with its header and measurement rows. The caller hands
// the number (as the window's key, or the property BerichtNr; -1 creates a
// new report at once), then every value
// through its setter, and shows the window. The header is saved when the
// window closes and before it prints; measurement rows are saved one by
// one as they are edited. A report marked deleted is locked: only closing
// and "Endgültig löschen" remain. A document of its own head (the callers
// hand it) and its own measurement grid beside it.
#include <QDateTime>

#include "core/forms/belegfenster.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class T_dataErstmusterpruefbericht;
class TDruckknopf;
class TKnopfzeile;
struct TEmpbKopf;

class TqvFormData;

class TFErstmusterpruefbericht : public TFBelegfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFErstmusterpruefbericht")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
    Q_PROPERTY(int BerichtNr READ Nummer WRITE SetBerichtNr)
public:
    // the grid's columns
    enum Spalte { sp_Nummer, sp_LfdNr, sp_Sollwert, sp_Istwert, sp_Ok };

    Q_INVOKABLE explicit TFErstmusterpruefbericht(QWidget* owner = nullptr);
    ~TFErstmusterpruefbericht() override;

    int Nummer() const { return m_nummer; }
    // the side bar's archive group and title of the report
    TqvFormData* qvFormData_ESB;
    bool Geloescht() const { return m_geloescht; }
    // -1: a new report is created at once
    void SetBerichtNr(int Nummer);

    // --- the setters, as texts (the article form, the overview) and typed
    Q_INVOKABLE void SetNummer(int Nummer);
    Q_INVOKABLE void SetAnlageDatum(const QString& Wert);
    Q_INVOKABLE void SetAnlageDatum(const QDateTime& Wert);
    Q_INVOKABLE void SetAuftragNr(const QString& Wert);
    Q_INVOKABLE void SetAuftragNr(int Wert);
    Q_INVOKABLE void SetAuftragPos(const QString& Wert);
    Q_INVOKABLE void SetAuftragPos(int Wert);
    Q_INVOKABLE void SetBestellNr(const QString& Wert);
    Q_INVOKABLE void SetArtikelNr(const QString& Wert);
    Q_INVOKABLE void SetArtikelBez(const QString& Wert);
    Q_INVOKABLE void SetLieferscheinNr(const QString& Wert);
    Q_INVOKABLE void SetLieferscheinNr(int Wert);
    Q_INVOKABLE void SetLieferscheinPos(const QString& Wert);
    Q_INVOKABLE void SetLieferscheinPos(int Wert);
    Q_INVOKABLE void SetLieferscheinDruckdatum(const QString& Wert);
    Q_INVOKABLE void SetLieferscheinDruckdatum(const QDate& Wert);
    Q_INVOKABLE void SetKundeNummer(const QString& Wert);
    Q_INVOKABLE void SetKundeNummer(int Wert);
    Q_INVOKABLE void SetKundeName(const QString& Wert);
    Q_INVOKABLE void SetKundeBezeichnung(const QString& Wert);
    Q_INVOKABLE void SetKundeStrasse(const QString& Wert);
    Q_INVOKABLE void SetKundePlzOrt(const QString& Wert);
    Q_INVOKABLE void SetArtikelNrFremd(const QString& Wert);
    Q_INVOKABLE void SetErstmusterpruefbericht(bool Wert);
    Q_INVOKABLE void SetErstbemusterung(bool Wert);
    Q_INVOKABLE void SetNachbemusterung(bool Wert);
    Q_INVOKABLE void SetNeuteil(bool Wert);
    Q_INVOKABLE void SetPruefberichtSonstigeMuster(bool Wert);
    Q_INVOKABLE void SetAnlagenFunktionspruefung(bool Wert);
    Q_INVOKABLE void SetAnlagenMasspruefung(bool Wert);
    Q_INVOKABLE void SetAnlagenSonstiges(bool Wert);
    Q_INVOKABLE void SetChargenNr(const QString& Wert);
    Q_INVOKABLE void SetMustergewicht(const QString& Wert);
    Q_INVOKABLE void SetMustergewicht(double Wert);
    Q_INVOKABLE void SetAnzahlMuster(const QString& Wert);
    Q_INVOKABLE void SetAnzahlMuster(int Wert);
    Q_INVOKABLE void SetPruefvorschrift(const QString& Wert);
    Q_INVOKABLE void SetAenderungsnummer(const QString& Wert);
    Q_INVOKABLE void SetStandDatum(const QString& Wert);
    Q_INVOKABLE void SetStandDatum(const QDate& Wert);
    Q_INVOKABLE void SetEmpbVersion(const QString& Wert);
    Q_INVOKABLE void SetDMSGruppeNr(const QString& Wert);
    Q_INVOKABLE void SetDMSGruppeNr(int Wert);
    Q_INVOKABLE void SetGeloescht(bool Wert);
    Q_INVOKABLE void SetBemerkung(const QString& Wert);

    // --- the form's routines
    bool _EmpbKopf_Anlegen();
    bool _EmpbKopf_Speichern();
    // the header as the controls show it
    TEmpbKopf Kopfdaten() const;
    void _Messdaten_Ermitteln();
    void _Create_Sonderzeichen_Buttons();
    void Messdaten_Neu();
    void Messdaten_Bearbeiten();
    void Messdaten_Loeschen(bool Alle);
    void Messdaten_Neu_Nummerieren();
    // writes the character into the nominal or actual value of the current row
    void Sonderzeichen_Einfuegen(const QString& Zeichen);
    void Drucken();
    void Loeschen();
    void Endgueltig_Loeschen();

    QLabel* lbl_Nummer;
    QLabel* lbl_AnlageDatum;
    QLineEdit* ed_AuftragNr;
    QLineEdit* ed_AuftragPos;
    QLineEdit* ed_ArtikelNr;
    QPlainTextEdit* mem_ArtikelBez;
    QLineEdit* ed_ArtikelNrFremd;
    QLineEdit* ed_BestellNr;
    QLineEdit* ed_LieferscheinNr;
    QLineEdit* ed_LieferscheinPos;
    QLineEdit* ed_LieferscheinDruckdatum;
    QLabel* lbl_KundeNummer;
    QLabel* lbl_KundeName;
    QCheckBox* cb_Erstmusterpruefbericht;
    QCheckBox* cb_Erstbemusterung;
    QCheckBox* cb_Nachbemusterung;
    QCheckBox* cb_Neuteil;
    QCheckBox* cb_PruefberichtSonstigeMuster;
    QCheckBox* cb_AnlagenFunktionspruefung;
    QCheckBox* cb_AnlagenMasspruefung;
    QCheckBox* cb_AnlagenSonstiges;
    QLineEdit* ed_ChargenNr;
    QLineEdit* ed_Mustergewicht;
    QLineEdit* ed_AnzahlMuster;
    QLineEdit* ed_Pruefvorschrift;
    QLineEdit* ed_Aenderungsnummer;
    QLineEdit* ed_StandDatum;
    QLineEdit* ed_EmpbVersion;
    QPlainTextEdit* mem_Bemerkung;
    QTableWidget* grd_EmpbMessdaten;
    QWidget* pnl_Sonderzeichen;
    QLabel* lbl_Sonderzeichen;
    QWidget* pnl_Geloescht;
    QPushButton* btn_MessdatenNeu;
    QPushButton* btn_MessdatenBearbeiten;
    QPushButton* btn_MessdatenLoeschen;
    QPushButton* btn_MessdatenAktualisieren;
    QPushButton* btn_MessdatenNeuNummerieren;
    QPushButton* btn_SonderzeichenAktualisieren;
    QPushButton* btn_Drucken;
    QPushButton* btn_EmpbKopfLoeschen;
    QPushButton* btn_EmpbKopfPermanentLoeschen;
    QPushButton* btn_Schliessen;

protected:
    void FormCreate() override;
    bool closeQuery() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // the head is the one handed by the caller; another key names the
    // report whose rows are shown
    bool Kopf_Laden(const QString& Schluessel) override;
    bool Kopf_Speichern() override;
    // the head is saved without asking when the window closes
    bool Kopf_Geaendert() const override { return false; }
    void Positionen_Lesen() override { _Messdaten_Ermitteln(); }

private:
    void _Eingaben_Sperren(bool Sperren);
    void zeileGeaendert(int Zeile);

    T_dataErstmusterpruefbericht* m_dienst;
    TKnopfzeile* m_messdaten;
    TKnopfzeile* m_bericht;
    TDruckknopf* m_druck;
    QList<QPushButton*> m_sonderzeichen;
    int m_nummer = 0;
    QDateTime m_anlage;
    QString m_kundeNummer, m_kundeName, m_kundeBezeichnung, m_kundeStrasse, m_kundePlzOrt;
    int m_dmsGruppe = -1;
    bool m_geloescht = false;
    bool m_fuellt = false;
};

#pragma once
// TFQS_Bericht ("QS-Meldebericht"): one quality report (QS_MELDUNG) in the
// structure of an 8D report on four pages. The caller hands the number as
// the window's key; without one the form shows no report, a number that is
// not (or no longer) stored is told ("Der QS-Bericht <n> ist nicht (mehr)
// vorhanden.") and the form stays empty. The reference boxes check what
// is typed on Enter (supplier, customer, material and article show their
// names; material and article take over the part's number, description
// and kind; an order or purchase document is taken only when it exists).
// Picking a closing date marks the report done. "Drucken" saves first and
// prints the 8D report "AchtDReport" (parameter "SatzNummer").
#include "core/forms/satzfenster.h"

class QCheckBox;
class QLineEdit;
class QTabWidget;
class T_dataQS;
class TDBRichEdit;
class TDruckknopf;
class TqvFormData;
namespace mv::vcl {
class DBComboBox;
class DBDateEdit;
class DBLookupComboBox;
class DBNumericEdit;
}

class TFQS_Bericht : public TFSatzfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFQS_Bericht")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    Q_INVOKABLE explicit TFQS_Bericht(QWidget* owner = nullptr);
    ~TFQS_Bericht() override;

    // the shown report's number; 0 without one
    int Nummer() const;
    // the scan companion's hand-over window with the report's index rows
    bool _Scan_Indexdaten();
    TqvFormData* qvFormData_ESB;

    // the reference checks (Enter in their boxes); with take-over the
    // part's columns are written too
    void _Lieferant_Pruefen();
    void _Kunde_Pruefen();
    void _Material_Pruefen(bool Uebernehmen);
    void _Artikel_Pruefen(bool Uebernehmen);
    void _Auftrag_Pruefen();
    void _Bestellung_Pruefen();
    // saves and prints the 8D report
    void Drucken();

    mv::db::Query* const& IBDS_QS_Daten = qry_Kopf;
    mv::db::Query* IBQry_Reklamationsgrund;
    QTabWidget* pc_Seiten;
    QLabel* lbl_Status;
    mv::vcl::DBComboBox* cb_TYP_HERKUNFT;
    mv::vcl::DBLookupComboBox* cb_REKLAMATIONSGRUND_NR;
    mv::vcl::DBComboBox* cb_TEILE_ART;
    mv::vcl::DBNumericEdit* ed_D_GRAD_BETEILIGUNG;
    mv::vcl::DBNumericEdit* ed_C_GRAD_WIRKUNG;
    mv::vcl::DBDateEdit* dt_H_DATUM_ABSCHLUSS;
    QCheckBox* cb_ERLEDIGT;
    QLineEdit* ed_Lieferantenname;
    QLineEdit* ed_Kundenname;
    QLineEdit* ed_Materialbezeichnung;
    QLineEdit* ed_Artikelbezeichnung;
    QPushButton* btn_GrundZuruecksetzen;
    QPushButton* btn_Reklamationsgruende;
    QPushButton* btn_Lieferantenstamm;
    QPushButton* btn_Kundenstamm;
    QPushButton* btn_Materialstamm;
    QPushButton* btn_Artikelstamm;
    QPushButton* btn_Auftrag;
    QPushButton* btn_Bestellung;
    QPushButton* btn_Drucken;

    // the rich-text box of a column
    TDBRichEdit* Textfeld(const QString& Feld) const;
    // the edit of a column (numbers, texts)
    mv::vcl::DBEdit* Eingabe(const QString& Feld) const;

protected:
    void FormCreate() override;
    // texts with characters the database cannot hold are named to the
    // user, and the report is not saved until they are replaced
    bool Pruefen() override;
    void Satz_Geladen() override;
    void doActivate() override;
    void doDestroy() override;

private:
    QWidget* seite(const QString& Titel, const char* Name);
    TDBRichEdit* text(QWidget* Seite, const QString& Titel, const char* Feld);
    mv::vcl::DBEdit* eingabe(QWidget* Seite, const QString& Titel, const char* Feld);
    mv::vcl::DBDateEdit* datum(QWidget* Seite, const QString& Titel, const char* Feld);
    QPushButton* sprung(QWidget* Seite, const char* Name, const QString& Text, const QString& Klasse, const char* Feld,
                        bool NullLeer);
    void schreiben(const QString& Feld, const QVariant& Wert);
    QString feld(const char* Name) const;
    void gruendeLaden();
    void statusZeigen();

    // the title of each text and edit box, for the messages
    QList<QPair<QWidget*, QString>> m_titel;
    T_dataQS* m_dienst;
    TDruckknopf* m_druck;
    mv::db::Transaction* ta_Gruende;
};

#pragma once
// TFAnforderung_Erfassen ("Bedarfsliste: Datenerfassung"): the modal dialog
// in which a user writes a new requisition (ANFORDERUNG) or changes one:
// part kind and number, quantity and unit, dates, done flag, user, remark,
// the demanding order and the purchase position or production order that
// fulfils it. The demand list sets Modus, AnforderungNr, Teileart_Index and
// Bedarfslistenart, shows it modally and reads Abgebrochen and
// AnforderungNr afterwards.
//
// Done flag, purchase document and production order link are what the
// take-overs keep: changing them by hand needs the right on their controls
// (a control the rights module disabled or hid refuses the change when
// saving, also when the value was set from code).
//
// The dialog reads and writes its requisition with its own statements on the
// record base (key: the requisition's number, empty for a new one).
#include "core/forms/satzfenster.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class Transaction;
}

class TFAnforderung_Erfassen : public TFSatzfenster {
    Q_OBJECT
    Q_PROPERTY(int Modus MEMBER Modus)
    Q_PROPERTY(int AnforderungNr MEMBER AnforderungNr)
    Q_PROPERTY(int Teileart_Index MEMBER Teileart_Index)
    Q_PROPERTY(int Bedarfslistenart MEMBER Bedarfslistenart)
    Q_PROPERTY(bool Abgebrochen MEMBER Abgebrochen)
public:
    explicit TFAnforderung_Erfassen(QWidget* owner = nullptr);

    // 0 new, 1 change (2 until a caller sets it)
    int Modus = 2;
    // the requisition to change; after saving a new one, its number
    int AnforderungNr = -1;
    // 0 "A", 1 "K", 2 "D", 3 "M", 4 none
    int Teileart_Index = 4;
    // 0 purchasing list (new requisitions are materials), 1 production list
    int Bedarfslistenart = 0;
    // true when the user left with "Abbrechen"
    bool Abgebrochen = false;
    // true while the dialog fills itself
    bool Laedt = true;

    // --- operations ---------------------------------------------------------------------
    // fills the fields from the requisition (a new one: the defaults)
    void _Anforderung_Oeffnen();
    bool _Insert_Anforderung();
    bool _Update_Anforderung();
    // "Speichern": checks, writes and closes; false keeps the dialog open
    Q_INVOKABLE bool _Speichern();
    // customer and part text of the demanding order into the displays
    void _Oberauftrag_GetDaten();
    // the unit shown and kept: from the part (MehNr -1) or by its number;
    // the unit number, -1 for none
    int _Mengeneinheit_Ermitteln(int MehNr = -1);
    void _Teilebezeichnung_Anzeigen();
    // labels of the part fields by the chosen kind
    void _Teileart_Anzeigen();
    // "Abbrechen"
    void btn_AbbrechenClick();

    // the lists (button or F8)
    void _Teileliste_Oeffnen();
    void _Auftragsliste_Oeffnen();
    void _Fertigungsauftragsliste_Oeffnen();
    void _Bestellliste_Oeffnen();

    // the kind letter of the kind field ("" for none) and back
    QString Teileart() const;
    void Teileart_Setzen(const QString& Art);
    // the order-kind letter ("K", "F", "" for none) and back
    QString Oberauftragsart() const;
    void Oberauftragsart_Setzen(const QString& Art);
    // the kept unit number (-1: none)
    int Mengeneinheit_Nummer() const;

    // ip_Kopf, btn_Speichern and btn_Abbrechen: the record base's names
    QDateEdit* dtp_Datum;
    QDateEdit* dtp_Termin;
    QLineEdit* edt_Anwender;
    QCheckBox* chbx_Erledigt;
    QPlainTextEdit* red_Bemerkung;
    QComboBox* cbx_TeileArt;
    QLabel* lbl_TeileNr;
    QLabel* lbl_TeileBezeichnung;
    QLineEdit* edt_TeileNr;
    QPushButton* btn_TeileNr;
    QPlainTextEdit* mem_TeileBezeichnung;
    QLineEdit* edt_Menge;
    QLineEdit* edt_Mengeneinheit;
    QComboBox* cbx_OberAuftragArt;
    QLineEdit* edt_OberAuftragNr;
    QLineEdit* edt_OberAuftragPos;
    QPushButton* btn_OberAuftrag;
    QLabel* lbl_KundenDaten;
    QLabel* lbl_TeileDaten;
    QPlainTextEdit* red_TeileDaten;
    QLineEdit* edt_BestellNr;
    QLineEdit* edt_BestellPos;
    QPushButton* btn_Bestellung;
    // F2 in the remark: the remark in the text dialog
    void _Bemerkung_Bearbeiten();
    QLineEdit* edt_UnterAuftragNr;
    QLineEdit* edt_UnterAuftragPos;
    QPushButton* btn_UnterAuftrag;
    mv::db::Transaction* ta_Lokal;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // the requisition of the number (empty: a new one with the defaults)
    bool Kopf_Laden(const QString& Schluessel) override;
    // checks (part, rights) and writes; false (told) keeps the dialog open
    bool Kopf_Speichern() override;

private:
    // the values of the write statements; throws on a field that is no number
    QVariantMap werte() const;
    bool schreiben(bool neu);
    // a change of the done flag or a link the user has no right to make
    QString rechtVerletzt() const;
    // the production order position list, modal; false without a pick
    bool fertigungsauftragWaehlen(QString& Nr, QString& Pos);

    // what was loaded (a change of these needs the right)
    QString m_erledigtAlt = QStringLiteral("N");
    QString m_bestellNrAlt;
    QString m_bestellPosAlt;
    QString m_unterAufNrAlt;
    QString m_unterAufPosAlt;
    bool m_geoeffnet = false;
};

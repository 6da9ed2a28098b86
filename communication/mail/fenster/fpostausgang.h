#pragma once
// TFPostausgang: the outbox ("Postausgang (E-Mail-Versand)"), a list window
// of the dispatch orders of a document kind (property Belegart before
// show(); empty: all kinds) with the state, release, read-receipt and
// dispatch-kind filters, the status counts, and the actions on the chosen
// orders: release, withdraw, dispatch kind, cancel, reopen, edit, delete,
// and "E-Mail-Versand starten" (the released manual ones by SMTP, then the
// receipt mailbox is fetched). Each action is a button under the user's
// rights; the outbox module does the work. Below the list the highlighted
// order's dispatch log (when "Versandprotokolle anzeigen" is ticked), its
// attachments ("Hinzufügen", "Entfernen", "Aktualisieren") and the preview
// of the highlighted PDF attachment.
#include <QString>

#include "communication/mail/daten/datapostausgang.h"
#include "communication/mail/fenster/pdfvorschau.h"
#include "core/forms/listenfenster.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTableWidget;
class TKnopfzeile;

class TFPostausgang : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPostausgang")
    Q_PROPERTY(QString Belegart MEMBER Belegart)
public:
    Q_INVOKABLE explicit TFPostausgang(QWidget* owner = nullptr);
    ~TFPostausgang() override;

    QString Belegart;

    // the status text of an order's state
    static QString Statustext(int Status);

    void btn_EMailVersandStartenClick();
    void _Versandfreigabe_Setzen(bool Freigabe);
    void _Versandart_Setzen(const QString& Art);
    void _Erledigt_Setzen();
    void _Erledigt_Zuruecksetzen();
    void _Versandauftrag_Bearbeiten();
    void _Statusleiste_Aktualisieren(bool Geladen);
    // the panels of the highlighted order
    void _Anhaenge_Versandauftrag_Ermitteln(int Nummer);
    void _Versandprotokolle_Ermitteln(const QString& EMailNummer, int Belegnummer, int MailVersandID,
                                      const QString& Belegart);
    void btn_AnhangHinzufuegenClick();
    void btn_AnhangEntfernenClick();

    QComboBox* cbx_Status;
    QRadioButton* rb_Alle;
    QRadioButton* rb_Eigene;
    QCheckBox* chk_Angefordert;
    QCheckBox* chk_Erhalten;
    QComboBox* cbx_Versandart;
    QPushButton* btn_EMailVersandStarten;
    QWidget* pnl_Auftraege;
    QPushButton* btn_FreigabeSetzen;
    QPushButton* btn_FreigabeAufheben;
    QPushButton* btn_VersandartManuell;
    QPushButton* btn_VersandartAutomatisch;
    QPushButton* btn_ErledigtSetzen;
    QPushButton* btn_ErledigtZuruecksetzen;
    QPushButton* btn_Bearbeiten;
    QPushButton* btn_AllesAuswaehlen;
    QPushButton* btn_AuswahlAufheben;
    QLabel* lbl_Fortschritt;
    QLabel* lbl_Status;
    QCheckBox* chk_Versandprotokolle;
    QWidget* pnl_Versandprotokolle;
    QLabel* lbl_Versandprotokolle;
    QTableWidget* grd_Versandprotokolle;
    QLabel* lbl_Anhaenge;
    QTableWidget* grd_Anhaenge;
    QPushButton* btn_AnhangHinzufuegen;
    QPushButton* btn_AnhangEntfernen;
    QPushButton* btn_AnhangAktualisieren;
    QWidget* pnl_Vorschau;
    TPdfVorschau m_vorschau{this};

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Satz_Aendern(const QString& Schluessel) override;
    void Satz_Loeschen(const QString& Schluessel) override;
    void Geladen() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& Action) override;

private:
    QList<int> gewaehlt() const;
    int aktuell() const;
    void zeileGewechselt();
    void protokolleZeigen();
    void vorschau();
    void vorschauSchliessen();

    T_dataPostausgang* m_post = nullptr;
    // the orders' buttons (two rows of their own: selection and release,
    // the order's state) and the dispatch (the footer)
    TKnopfzeile* m_knoepfe = nullptr;
    TKnopfzeile* m_auftragsKnoepfe = nullptr;
    TKnopfzeile* m_versandKnopf = nullptr;
    TKnopfzeile* m_anhangKnoepfe = nullptr;
    int m_anhaengeVon = -1;  // the order whose panels are shown
    bool m_imWechsel = false;
    QString m_letzterOrdner;
};

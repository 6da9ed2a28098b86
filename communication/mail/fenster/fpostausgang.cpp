/*
 * Shows the e-mail dispatch orders of table MAILVERSAND in a filterable list and lets the user
 * release, edit, cancel, delete and send them. The constructor sets up query, filters, buttons and
 * detail panels; Bedingungen() turns the filters into SQL conditions, and Geladen() brings status
 * bar and panels in line with the loaded rows. A row change runs through zeileGewechselt(), which
 * loads attachments and logs and from there the preview, with m_imWechsel and m_anhaengeVon
 * keeping it from running twice. Button handlers pass order numbers to m_post, show its result and
 * mostly reload the list.
 */
#include "communication/mail/fenster/fpostausgang.h"
#include "communication/mail/fenster/fpostausgangbearbeiten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "communication/mail/daten/dataposteingang.h"
#include "communication/mail/fenster/mailtabelle.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/services/shellstart.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

namespace {

// The last column takes the width left over, so long paths and log texts get the room, and the row
// numbers are hidden.
QTableWidget* detailTabelle(QWidget* eltern, const char* name, const QStringList& titel)
{
    QTableWidget* t = mailTabelle(eltern, name, titel);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->hide();
    return t;
}

QLabel* titelZeile(QWidget* eltern, const char* name, const QString& text)
{
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QLatin1String(name));
    return l;
}

// These texts must stay equal, letter for letter, to those of Statustext():
// _Statusleiste_Aktualisieren() compares the STATUS_TEXT column with them to get back to a status
// number. A text changed on one side alone would be counted as open.
const char* const kStatusSql =
    "case m.STATUS when 0 then 'Offen' when 10 then 'Offen' when 15 then 'Versand unbekannt, bitte prüfen' when 20 "
    "then 'E-Mail versendet' when 30 then 'E-Mail-Versand fehlgeschlagen' when 40 then 'Versandauftrag storniert.' "
    "else '' end";

} // namespace

// Serves two callers: the status bar, which compares list texts with it, and the log panel, which
// turns the status of each entry into text. 0 and 10 share one text, so a text cannot be traced
// back to one of the two. An unknown number gives an empty string.
QString TFPostausgang::Statustext(int Status)
{
    switch (Status) {
    case 0:
    case 10: return QStringLiteral("Offen");
    // handed to the server, its confirmation missing: never sent again by
    // itself; "Erledigt zurücksetzen" opens it again after a look
    case 15: return QStringLiteral("Versand unbekannt, bitte prüfen");
    case 20: return QStringLiteral("E-Mail versendet");
    case 30: return QStringLiteral("E-Mail-Versand fehlgeschlagen");
    case 40: return QStringLiteral("Versandauftrag storniert.");
    case 50: return QStringLiteral("Versandauftrag erneut freigegeben.");
    default: return QString();
    }
}

TFPostausgang::TFPostausgang(QWidget* owner) : TFListenfenster(owner)
{
    m_post = _dataPostausgang();
    Liste_Einrichten(QStringLiteral("TFPostausgang"), QStringLiteral("Postausgang (E-Mail-Versand)"),
                     QStringLiteral("Bitte treffen Sie aus der Liste der Versandaufträge Ihre Auswahl der zu versendenden "
                                    "E-Mails. Betätigen Sie nun den Schalter \"E-Mail-Versand starten\". Die ausgewählten "
                                    "E-Mails werden an die entsprechenden Empfänger versandt. Bereits erledigte "
                                    "Versandaufträge (E-Mail gesendet) können nicht erneut versandt werden."));
    resize(1250, 650);
    // Besides the visible columns the select carries what other methods read from the current row
    // by name: MAILVERSAND_ID has no column of its own but is needed by protokolleZeigen(). The
    // last argument is a fixed condition that keeps orders without an ANWENDER out, whatever the
    // filters say.
    Abfrage_Setzen(QStringLiteral("select m.NUMMER, m.EMAIL_NUMMER, m.VERSAND_ART, m.ANLAGEDATUM, m.ANWENDER, "
                                  "m.FREIGABE_VERSAND, m.FREIGABE_VERSAND_ANWENDER, m.LESEBESTAETIGUNG_ANGEFORDERT, "
                                  "m.LESEBESTAETIGUNG_ERHALTEN, m.STATUS, ")
                       + QLatin1String(kStatusSql)
                       + QStringLiteral(" as STATUS_TEXT, m.ERLEDIGT, m.EMAIL_ADRESSE_ABSENDER, m.EMAIL_ADRESSE, "
                                        "m.EMAIL_ADRESSE_CC, m.EMAIL_ADRESSE_BCC, m.BELEGART, m.BELEGNUMMER, m.BETREFF, "
                                        "m.MAILVERSAND_ID from MAILVERSAND m"),
                   QStringLiteral("m.ANWENDER is not null"));
    // NUMMER is the key that gewaehlt() and aktuell() turn into an int and that goes to m_post.
    // EMAIL_NUMMER is the number shown to the user in the list, in prompts and in panel titles;
    // the two must not be mixed up.
    Schluessel_Setzen(QStringLiteral("MAILVERSAND"), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("EMAIL_NUMMER"), QStringLiteral("Versandauftrags-~nummer"));
    Spalte(QStringLiteral("VERSAND_ART"), QStringLiteral("Versandart"));
    Spalte(QStringLiteral("ANLAGEDATUM"), QStringLiteral("Anlagedatum"));
    Spalte(QStringLiteral("ANWENDER"), QStringLiteral("Ersteller"));
    Spalte(QStringLiteral("FREIGABE_VERSAND"), QStringLiteral("Freigegeben"));
    Spalte(QStringLiteral("FREIGABE_VERSAND_ANWENDER"), QStringLiteral("Freigabe durch"));
    Spalte(QStringLiteral("LESEBESTAETIGUNG_ANGEFORDERT"), QStringLiteral("Angefordert"));
    Spalte(QStringLiteral("LESEBESTAETIGUNG_ERHALTEN"), QStringLiteral("Erhalten"));
    Spalte(QStringLiteral("STATUS_TEXT"), QStringLiteral("Status"));
    Spalte(QStringLiteral("ERLEDIGT"), QStringLiteral("Erledigt"));
    Spalte(QStringLiteral("EMAIL_ADRESSE_ABSENDER"), QStringLiteral("Absender"));
    Spalte(QStringLiteral("EMAIL_ADRESSE"), QStringLiteral("Empfänger"));
    Spalte(QStringLiteral("EMAIL_ADRESSE_CC"), QStringLiteral("Kopie (CC)"));
    Spalte(QStringLiteral("EMAIL_ADRESSE_BCC"), QStringLiteral("Blindkopie (BCC)"));
    Spalte(QStringLiteral("BELEGART"), QStringLiteral("Art"));
    Spalte(QStringLiteral("BELEGNUMMER"), QStringLiteral("Nummer"));
    Spalte(QStringLiteral("BETREFF"), QStringLiteral("Betreff"));
    Sortierung(QStringLiteral("Anlagedatum"), QStringLiteral("m.ANLAGEDATUM desc"));
    Beobachten<aenderung::MailVersand>();
    Anzahl_Anzeigen(QStringLiteral("Versandaufträge [Anzahl: %1]"));

    // Bedingungen() reads the filter widgets without a null check, so they have to exist before
    // the list is queried for the first time.
    cbx_Status = new QComboBox(this);
    cbx_Status->setObjectName(QStringLiteral("cbx_Status"));
    // The item data are keys for the switch in Bedingungen(), not values of STATUS: 100 stands for
    // the statuses 0, 10 and 30, for example. -1 matches no case and so sets no condition.
    cbx_Status->addItem(QStringLiteral("<Keine Auswahl>"), -1);
    cbx_Status->addItem(QStringLiteral("Noch zu versenden"), 100);
    cbx_Status->addItem(QStringLiteral("Erledigt"), 200);
    cbx_Status->addItem(QStringLiteral("Storniert"), 300);
    cbx_Status->addItem(QStringLiteral("Fehlgeschlagen"), 400);
    // Index 1 is "Noch zu versenden", so the window opens on the orders that still need work
    // instead of the whole table.
    cbx_Status->setCurrentIndex(1);
    Filterfeld(QStringLiteral("Status Versandaufträge"), cbx_Status, true);
    rb_Alle = new QRadioButton(QStringLiteral("Alle Versandaufträge"), this);
    rb_Alle->setObjectName(QStringLiteral("rb_Alle"));
    rb_Alle->setChecked(true);
    rb_Eigene = new QRadioButton(QStringLiteral("Nur eigene Versandaufträge"), this);
    rb_Eigene->setObjectName(QStringLiteral("rb_Eigene"));
    Filterfeld(QString(), rb_Alle, true);
    Filterfeld(QString(), rb_Eigene, true);
    chk_Angefordert = new QCheckBox(QStringLiteral("angefordert"), this);
    chk_Angefordert->setObjectName(QStringLiteral("chk_Angefordert"));
    chk_Erhalten = new QCheckBox(QStringLiteral("erhalten"), this);
    chk_Erhalten->setObjectName(QStringLiteral("chk_Erhalten"));
    Filterfeld(QStringLiteral("Lesebestätigung"), chk_Angefordert, true);
    Filterfeld(QString(), chk_Erhalten, true);
    cbx_Versandart = new QComboBox(this);
    cbx_Versandart->setObjectName(QStringLiteral("cbx_FreigabeVersandart"));
    // The empty item data mean no condition on VERSAND_ART; "M" and "A" are compared with the
    // column as they stand, and _Versandart_Setzen() writes the same two letters.
    cbx_Versandart->addItem(QStringLiteral("Alle"), QString());
    cbx_Versandart->addItem(QStringLiteral("Manuell"), QStringLiteral("M"));
    cbx_Versandart->addItem(QStringLiteral("Automatisch (Dienst)"), QStringLiteral("A"));
    Filterfeld(QStringLiteral("Freigabe Versandart"), cbx_Versandart);

    // the orders' buttons in a row of their own under the list: the
    // footer keeps the dispatch and fits a notebook's screen
    pnl_Auftraege = new QWidget(this);
    pnl_Auftraege->setObjectName(QStringLiteral("pnl_Auftraege"));
    auto* auftragsZeilen = new QVBoxLayout(pnl_Auftraege);
    auftragsZeilen->setContentsMargins(0, 0, 0, 0);
    auto* auswahlZeile = new QHBoxLayout;
    auto* auftragsZeile = new QHBoxLayout;
    auftragsZeilen->addLayout(auswahlZeile);
    auftragsZeilen->addLayout(auftragsZeile);
    m_knoepfe = new TKnopfzeile(this, auswahlZeile, pnl_Auftraege);
    btn_AllesAuswaehlen = m_knoepfe->Knopf("btn_AllesAuswaehlen", QStringLiteral("Alles auswählen"),
                                           [this] { grd_Liste->SelectAll(); });
    btn_AuswahlAufheben = m_knoepfe->Knopf("btn_AuswahlAufheben", QStringLiteral("Auswahl aufheben"),
                                           [this] { grd_Liste->SelectNone(); });
    auswahlZeile->addSpacing(12);
    auswahlZeile->addWidget(new QLabel(QStringLiteral("Versandfreigabe:"), pnl_Auftraege));
    btn_FreigabeSetzen = m_knoepfe->Knopf("btn_FreigabeSetzen", QStringLiteral("Setzen"),
                                          [this] { _Versandfreigabe_Setzen(true); },
                                          QStringLiteral("Freigabe für alle markierten Versandaufträge setzen"));
    btn_FreigabeAufheben = m_knoepfe->Knopf("btn_FreigabeAufheben", QStringLiteral("Aufheben"),
                                            [this] { _Versandfreigabe_Setzen(false); },
                                            QStringLiteral("Freigabe für alle markierten Versandaufträge aufheben"));
    auswahlZeile->addStretch(1);
    m_auftragsKnoepfe = new TKnopfzeile(this, auftragsZeile, pnl_Auftraege);
    auftragsZeile->addWidget(new QLabel(QStringLiteral("Versandart:"), pnl_Auftraege));
    btn_VersandartManuell = m_auftragsKnoepfe->Knopf("btn_VersandartManuell", QStringLiteral("Manuell"),
                                             [this] { _Versandart_Setzen(QStringLiteral("M")); });
    btn_VersandartAutomatisch = m_auftragsKnoepfe->Knopf("btn_VersandartAutomatisch", QStringLiteral("Automatisch (Dienst)"),
                                                 [this] { _Versandart_Setzen(QStringLiteral("A")); });
    auftragsZeile->addSpacing(12);
    btn_ErledigtSetzen = m_auftragsKnoepfe->Knopf("btn_ErledigtSetzen", QStringLiteral("'Erledigt'-Status setzen"),
                                          [this] { _Erledigt_Setzen(); });
    btn_ErledigtZuruecksetzen = m_auftragsKnoepfe->Knopf("btn_ErledigtZuruecksetzen",
                                                 QStringLiteral("'Erledigt'-Status zurücksetzen"),
                                                 [this] { _Erledigt_Zuruecksetzen(); });
    btn_Bearbeiten = m_auftragsKnoepfe->Knopf("btn_Bearbeiten", QStringLiteral("Bearbeiten"), [this] { _Versandauftrag_Bearbeiten(); });
    auftragsZeile->addStretch(1);
    m_versandKnopf = new TKnopfzeile(this, Knopfleiste());
    btn_EMailVersandStarten = m_versandKnopf->Knopf("btn_EMailVersandStarten", QStringLiteral("E-Mail-Versand starten"),
                                               [this] { btn_EMailVersandStartenClick(); },
                                               QStringLiteral("E-Mail-Versand der ausgewählten E-Mails starten"));
    Aktion_Anbieten(Action_Loeschen, true);
    lbl_Fortschritt = new QLabel(this);
    lbl_Fortschritt->setObjectName(QStringLiteral("lbl_Fortschritt"));
    // Hidden except while btn_EMailVersandStartenClick() has a dispatch running.
    lbl_Fortschritt->hide();
    Knopfleiste()->addWidget(lbl_Fortschritt);
    lbl_Status = new QLabel(QStringLiteral("-"), this);
    lbl_Status->setObjectName(QStringLiteral("StatusBar"));
    Filterzeile_Neu()->addWidget(lbl_Status);

    // the highlighted order: its dispatch log, its attachments, the preview
    chk_Versandprotokolle = new QCheckBox(QStringLiteral("Versandprotokolle anzeigen"), this);
    chk_Versandprotokolle->setObjectName(QStringLiteral("chk_Versandprotokolle"));
    Filterfeld(QString(), chk_Versandprotokolle);
    // the read-receipt, dispatch-kind and log filters in a row of their
    // own: the filters fit a notebook's screen
    QBoxLayout* zweiteZeile = Filterzeile_Neu();
    // The labels are looked up by name, "lbl_" followed by the object name of the field. For
    // cbx_Versandart that is cbx_FreigabeVersandart, not the name of the member. The loop has to
    // run after the Filterfeld() calls; a label that is not found is skipped, so a renamed object
    // would leave its label behind in the first row without any error.
    for (QWidget* w : std::initializer_list<QWidget*>{
             findChild<QLabel*>(QStringLiteral("lbl_chk_Angefordert")), chk_Angefordert, chk_Erhalten,
             findChild<QLabel*>(QStringLiteral("lbl_cbx_FreigabeVersandart")), cbx_Versandart, chk_Versandprotokolle})
        if (w) {
            Filterleiste()->removeWidget(w);
            zweiteZeile->addWidget(w);
        }
    zweiteZeile->addStretch(1);
    auto* unten = new QSplitter(Qt::Horizontal, this);
    unten->setObjectName(QStringLiteral("spl_Details"));
    pnl_Versandprotokolle = new QWidget(unten);
    pnl_Versandprotokolle->setObjectName(QStringLiteral("pnl_Versandprotokolle"));
    auto* vp = new QVBoxLayout(pnl_Versandprotokolle);
    vp->setContentsMargins(0, 0, 0, 0);
    lbl_Versandprotokolle = titelZeile(pnl_Versandprotokolle, "lbl_Versandprotokolle", QStringLiteral("Versandprotokolle"));
    vp->addWidget(lbl_Versandprotokolle);
    grd_Versandprotokolle = detailTabelle(pnl_Versandprotokolle, "grd_Versandprotokolle",
                                          {QStringLiteral("Status"), QStringLiteral("Versanddatum"),
                                           QStringLiteral("Versandprotokoll")});
    vp->addWidget(grd_Versandprotokolle);
    // Starts hidden to match the unchecked box; the toggled handler below shows it and fills it at
    // that moment.
    pnl_Versandprotokolle->hide();
    auto* pnl_Anhaenge = new QWidget(unten);
    pnl_Anhaenge->setObjectName(QStringLiteral("pnl_Anhaenge"));
    auto* va = new QVBoxLayout(pnl_Anhaenge);
    va->setContentsMargins(0, 0, 0, 0);
    lbl_Anhaenge = titelZeile(pnl_Anhaenge, "lbl_Anhaenge", QStringLiteral("Anhänge"));
    va->addWidget(lbl_Anhaenge);
    grd_Anhaenge = detailTabelle(pnl_Anhaenge, "grd_Anhaenge", {QStringLiteral("Anhang")});
    va->addWidget(grd_Anhaenge);
    auto* za = new QHBoxLayout;
    va->addLayout(za);
    m_anhangKnoepfe = new TKnopfzeile(this, za, pnl_Anhaenge);
    btn_AnhangHinzufuegen = m_anhangKnoepfe->Knopf("btn_AnhangHinzufuegen", QStringLiteral("Hinzufügen"),
                                                   [this] { btn_AnhangHinzufuegenClick(); });
    btn_AnhangEntfernen = m_anhangKnoepfe->Knopf("btn_AnhangEntfernen", QStringLiteral("Entfernen"),
                                                 [this] { btn_AnhangEntfernenClick(); });
    // Calls the loading method directly, because zeileGewechselt() would return at once for an
    // order whose attachments are already shown.
    btn_AnhangAktualisieren = m_anhangKnoepfe->Knopf("btn_AnhangAktualisieren", QStringLiteral("Aktualisieren"),
                                                     [this] { _Anhaenge_Versandauftrag_Ermitteln(aktuell()); });
    pnl_Vorschau = new QWidget(unten);
    pnl_Vorschau->setObjectName(QStringLiteral("pnl_Dokumentenvorschau"));
    auto* vv = new QVBoxLayout(pnl_Vorschau);
    vv->setContentsMargins(0, 0, 0, 0);
    vv->addWidget(titelZeile(pnl_Vorschau, "lbl_Dokumentenvorschau", QStringLiteral("Dokumentenvorschau")));
    auto* unterbereich = new QWidget(this);
    unterbereich->setObjectName(QStringLiteral("pnl_Unterbereich"));
    auto* ub = new QVBoxLayout(unterbereich);
    ub->setContentsMargins(0, 0, 0, 0);
    ub->addWidget(pnl_Auftraege);
    ub->addWidget(unten, 1);
    Unterbereich_Setzen(unterbereich);

    // A null field means that the record as a whole changed, such as by a move to another row. A
    // change to a single field leaves the detail panels as they are.
    ds_Liste->onDataChange = [this](mv::db::DataSource&, mv::db::Field* Feld) {
        if (!Feld)
            zeileGewechselt();
    };
    connect(chk_Versandprotokolle, &QCheckBox::toggled, this, [this](bool an) {
        pnl_Versandprotokolle->setVisible(an);
        // protokolleZeigen() reads the current row, which reports a row change of its own. With
        // the flag set zeileGewechselt() ignores that report, and the rollback restores the old
        // value when the handler ends.
        const QScopedValueRollback<bool> wechsel(m_imWechsel, true);
        protokolleZeigen();
    });
    // Follows the user from one attachment to the next. While _Anhaenge_Versandauftrag_Ermitteln()
    // fills the table the signal is blocked, and that method calls vorschau() itself.
    connect(grd_Anhaenge, &QTableWidget::currentCellChanged, this, [this] { vorschau(); });
}

TFPostausgang::~TFPostausgang() = default;

// Belegart has to be set before the window is shown: the title is built from it here, and
// Bedingungen() filters by it.
void TFPostausgang::doShow()
{
    ip_Kopf->SetTitle(Belegart.isEmpty() ? QStringLiteral("Postausgang (E-Mail-Versand)")
                                         : QStringLiteral("Postausgang (E-Mail-Versand): ") + Belegart);
    setCaption(ip_Kopf->Title());
    m_knoepfe->Rechte_Merken();
    m_auftragsKnoepfe->Rechte_Merken();
    m_versandKnopf->Rechte_Merken();
    m_anhangKnoepfe->Rechte_Merken();
    QString ablage, art;
    // The settings are read whether or not _dataGlobal is set, since that call stands first in the
    // condition. An unavailable directory is reported, but the window still opens, so the orders
    // can be looked at and handled.
    if (!m_post->_Zentrale_Einstellungen_Lesen(ablage, art) && _dataGlobal)
        _Fehlermeldung(QStringLiteral("TFPostausgang.FQuorForm_MVShow()"),
                                    QStringLiteral("Das Ablageverzeichnis für E-Mail-Anlagen \"") + ablage
                                        + QStringLiteral("\" ist nicht verfügbar."),
                                    QString(), nullptr);
    TFListenfenster::doShow();
}

// Adds conditions to Sql and the matching values to Werte. Each placeholder, such as :ANWENDER,
// needs an entry of the same name in Werte, so the two lines belong together when a filter is
// changed.
void TFPostausgang::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // Belegart has three forms: the constant for invoices covers two document types at once,
    // another non-empty text is compared as it is, and an empty one lets through every order that
    // has a document type.
    if (Belegart == T_dataPostausgang::Belegart_Rechnungen) {
        Sql << QStringLiteral("m.BELEGART in ('Rechnung Ausgang', 'Korrekturrechnung Ausgang')");
    } else if (!Belegart.isEmpty()) {
        Sql << QStringLiteral("m.BELEGART = :BELEGART");
        Werte.insert(QStringLiteral("BELEGART"), Belegart);
    } else {
        Sql << QStringLiteral("m.BELEGART is not null");
    }
    if (rb_Eigene->isChecked()) {
        Sql << QStringLiteral("m.ANWENDER = :ANWENDER");
        Werte.insert(QStringLiteral("ANWENDER"), Anmeldename);
    }
    // The choices overlap. A failed order (30) appears under 100 and under 400, because it is
    // still to be sent; a cancelled one (40) appears under 200 and under 300. Status 15 is listed
    // under 400 and not under 100, so an order whose outcome is unknown is not offered as simply
    // waiting.
    switch (cbx_Status->currentData().toInt()) {
    case 100: Sql << QStringLiteral("m.STATUS in (0, 10, 30)"); break;
    case 200: Sql << QStringLiteral("m.STATUS in (20, 40)"); break;
    case 300: Sql << QStringLiteral("m.STATUS = 40"); break;
    case 400: Sql << QStringLiteral("m.STATUS in (15, 30)"); break;
    default: break;
    }
    if (chk_Angefordert->isChecked())
        Sql << QStringLiteral("m.LESEBESTAETIGUNG_ANGEFORDERT = 'J'");
    if (chk_Erhalten->isChecked())
        Sql << QStringLiteral("m.LESEBESTAETIGUNG_ERHALTEN = 'J'");
    const QString art = cbx_Versandart->currentData().toString();
    if (!art.isEmpty()) {
        Sql << QStringLiteral("m.VERSAND_ART = :ART");
        Werte.insert(QStringLiteral("ART"), art);
    }
}

// Resetting m_anhaengeVon to -1 makes zeileGewechselt() reload the panels even if the same order
// is highlighted again, since its attachments or logs may have changed. 0 would not do: that is
// what aktuell() yields for an empty key, and the panels of a vanished order would stay on show.
void TFPostausgang::Geladen()
{
    _Statusleiste_Aktualisieren(qry_Liste->active());
    // the highlighted order's panels read afresh
    m_anhaengeVon = -1;
    zeileGewechselt();
    const TZeile z = Aktuelle_Zeile();
    const bool erledigt = z.value(QStringLiteral("ERLEDIGT")).toString() == QLatin1String("J");
    // The two buttons exclude each other: an order marked "J" in ERLEDIGT can be reopened, one
    // without it can be set to done. With no current row neither is enabled.
    m_auftragsKnoepfe->Freigeben(btn_ErledigtSetzen, !z.isEmpty() && !erledigt);
    m_auftragsKnoepfe->Freigeben(btn_ErledigtZuruecksetzen, !z.isEmpty() && erledigt);
}

// Counts the rows in the grid, not the whole table, so the figures depend on the filters in force.
// Without an open query dashes are shown, because zeros would look like a real count.
void TFPostausgang::_Statusleiste_Aktualisieren(bool Geladen)
{
    if (!Geladen) {
        lbl_Status->setText(QStringLiteral("Noch zu versenden: -   Erledigt: -   Storniert: -   Fehlgeschlagen: -   "
                                           "Noch freizugeben: -"));
        return;
    }
    int offen = 0, erledigt = 0, storniert = 0, fehl = 0, freigeben = 0;
    for (int i = 0; i < grd_Liste->Count(); ++i) {
        const QString text = grd_Liste->GetAsStringByIndex(i, QStringLiteral("STATUS_TEXT"));
        // The number is worked out from the displayed text. 0 stands for both open statuses and
        // for a text that is not recognised.
        const int st = text == Statustext(20)   ? 20
                       : text == Statustext(30) ? 30
                       : text == Statustext(15) ? 30
                       : text == Statustext(40) ? 40
                                                : 0;
        // The figures overlap and do not add up to the number of rows. Four rows with the statuses
        // 10, 30, 20 and 40 give 2 to send (10 and 30), 2 done (20 and 40), 1 cancelled and 1
        // failed.
        if (st == 0 || st == 10 || st == 30)
            ++offen;
        if (st == 20 || st == 40)
            ++erledigt;
        if (st == 40)
            ++storniert;
        if (st == 30)
            ++fehl;
        // Anything but "J" counts as not yet released, an empty value included, and this is
        // counted whatever the status of the row.
        if (grd_Liste->GetAsStringByIndex(i, QStringLiteral("FREIGABE_VERSAND")) != QLatin1String("J"))
            ++freigeben;
    }
    lbl_Status->setText(QStringLiteral("Noch zu versenden: %1   Erledigt: %2   Storniert: %3   Fehlgeschlagen: %4   "
                                       "Noch freizugeben: %5")
                            .arg(offen)
                            .arg(erledigt)
                            .arg(storniert)
                            .arg(fehl)
                            .arg(freigeben));
}

// The marked rows, for actions on several orders at once. aktuell() below is the one highlighted
// row, which the panels, editing and the done status work on; the two can differ.
QList<int> TFPostausgang::gewaehlt() const
{
    QList<int> l;
    for (const QString& k : Gewaehlte_Schluessel())
        l << k.toInt();
    return l;
}

// An empty or non-numeric key becomes 0, which is why the callers treat values up to 0 as "no
// order".
int TFPostausgang::aktuell() const
{
    return Aktueller_Schluessel().toInt();
}

// Nothing marked ends the method without a message. The list is reloaded even if m_post reports a
// failure, so it shows what is in the database and not what was asked for.
void TFPostausgang::_Versandfreigabe_Setzen(bool Freigabe)
{
    const QList<int> nr = gewaehlt();
    if (nr.isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie die Versandfreigabe für alle\r\ngewählten Versandaufträge ")
                                + (Freigabe ? QStringLiteral("setzen") : QStringLiteral("aufheben")) + QStringLiteral("?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(m_post->_Versandfreigabe_Setzen(nr, Freigabe), QStringLiteral("TFPostausgang._Versandfreigabe_Setzen()"));
    Aktualisieren();
}

// Art is "M" for manual or "A" for automatic by the service, as passed by the two buttons. The
// orders are changed one by one, and the list is reloaded once after the last.
void TFPostausgang::_Versandart_Setzen(const QString& Art)
{
    const QList<int> nr = gewaehlt();
    if (nr.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie zunächst ein oder mehrere Versandaufträge aus."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    for (int n : nr)
        m_post->_MailVersand_VersandArt_Setzen(n, Art);
    Aktualisieren();
}

// Setting an order to done means cancelling it through m_post; it does not count as sent. This
// concerns the highlighted order, not the marked ones, and there is no prompt beforehand.
void TFPostausgang::_Erledigt_Setzen()
{
    if (aktuell() <= 0)
        return;
    _Ergebnis_Zeigen(m_post->_Versandauftrag_Stornieren(aktuell()), QStringLiteral("TFPostausgang.pmi_ErledigtSetzenClick()"));
    Aktualisieren();
}

// The way back from _Erledigt_Setzen(): the highlighted order is reopened through m_post. It is
// also the way to release an order with status 15 for another attempt.
void TFPostausgang::_Erledigt_Zuruecksetzen()
{
    if (aktuell() <= 0)
        return;
    _Ergebnis_Zeigen(m_post->_Versandauftrag_Wiedereroeffnen(aktuell()),
                     QStringLiteral("TFPostausgang.pmi_ErledigtZuruecksetzenClick()"));
    Aktualisieren();
}

void TFPostausgang::_Versandauftrag_Bearbeiten()
{
    if (aktuell() <= 0)
        return;
    // The dialog is created by its registered name. If the result is not of the expected class,
    // the cast gives null and the click has no effect.
    auto* d = qobject_cast<TFPostausgangBearbeiten*>(Formularregister().erzeugen(QStringLiteral("TFPostausgangBearbeiten"), this));
    if (!d)
        return;
    // Both numbers have to be set before showModal(), which returns only when the dialog is
    // closed. The list is reloaded afterwards however the dialog ended.
    d->Nummer = aktuell();
    d->EMailNummer = Aktuelle_Zeile().value(QStringLiteral("EMAIL_NUMMER")).toString();
    d->showModal();
    d->free();
    Aktualisieren();
}

// The key handed over is not used; the order to edit is taken from the highlighted row.
void TFPostausgang::Satz_Aendern(const QString& Schluessel)
{
    Q_UNUSED(Schluessel);
    _Versandauftrag_Bearbeiten();
}

void TFPostausgang::Satz_Loeschen(const QString& Schluessel)
{
    const QString nr = Aktuelle_Zeile().value(QStringLiteral("EMAIL_NUMMER")).toString();
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den aktuellen Versandauftrag '") + nr
                                + QStringLiteral("' wirklich löschen?\r\n")
                                + QStringLiteral("Eventuell vorhandene Anhänge zum Versandauftrag werden hierbei ")
                                + QStringLiteral("ebenfalls gelöscht."),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Closed after the user has agreed and before the order goes, because its attachments are
    // deleted with it and one of them may be on display. A "Nein" leaves the preview open.
    vorschauSchliessen();
    _Ergebnis_Zeigen(m_post->_Versandauftrag_Loeschen(Schluessel.toInt()), QStringLiteral("TFPostausgang._Versandauftrag_Loeschen()"));
    Aktualisieren();
}

// Entry point for row changes, called by the data source and by Geladen(). The rollback clears the
// flag on each way out, including the early return for an unchanged order.
void TFPostausgang::zeileGewechselt()
{
    // reading the row moves the dataset, which tells of a move again
    if (m_imWechsel)
        return;
    const QScopedValueRollback<bool> wechsel(m_imWechsel, true);
    const int nr = aktuell();
    // a move within the same order keeps its panels
    if (nr == m_anhaengeVon)
        return;
    _Anhaenge_Versandauftrag_Ermitteln(nr);
    protokolleZeigen();
}

// Does nothing while the box is unchecked, which saves a query for each row the user passes.
// Callers have to set m_imWechsel first, as reading the row triggers another row change. Without a
// current row the values come out empty or 0, and the log panel is just cleared.
void TFPostausgang::protokolleZeigen()
{
    if (!chk_Versandprotokolle->isChecked())
        return;
    const TZeile z = Aktuelle_Zeile();
    _Versandprotokolle_Ermitteln(z.value(QStringLiteral("EMAIL_NUMMER")).toString(),
                                 z.value(QStringLiteral("BELEGNUMMER")).toInt(),
                                 z.value(QStringLiteral("MAILVERSAND_ID")).toInt(),
                                 z.value(QStringLiteral("BELEGART")).toString());
}

void TFPostausgang::_Anhaenge_Versandauftrag_Ermitteln(int Nummer)
{
    // Noted before anything is read. The button handlers call this method without m_imWechsel, and
    // reading the row for the title below can trigger zeileGewechselt(), which then finds the same
    // number and returns instead of loading again.
    m_anhaengeVon = Nummer;
    vorschauSchliessen();
    // Table and title are reset first, so that no attachments of the previous order remain if
    // there is no order or reading fails.
    grd_Anhaenge->setRowCount(0);
    lbl_Anhaenge->setText(QStringLiteral("Anhänge"));
    if (Nummer <= 0)
        return;
    const auto r = m_post->_Anhaenge_Lesen(Nummer);
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFPostausgang._Anhaenge_Versandauftrag_Ermitteln()")))
        return;
    // Without the blocker setCurrentCell() would already start the preview through
    // currentCellChanged, and the call at the end would open the same file a second time.
    const QSignalBlocker still(grd_Anhaenge);
    for (const T_dataPostausgang::TAnhang& a : *r) {
        const int zeile = grd_Anhaenge->rowCount();
        grd_Anhaenge->insertRow(zeile);
        auto* i = new QTableWidgetItem(a.Pfad);
        // The attachment's number travels with the item, since btn_AnhangEntfernenClick() needs it
        // and the cell shows only the path.
        i->setData(Qt::UserRole, a.Nummer);
        grd_Anhaenge->setItem(zeile, 0, i);
    }
    lbl_Anhaenge->setText(QStringLiteral("Anhänge zu Versandauftrag %1 [Anzahl: %2]")
                              .arg(Aktuelle_Zeile().value(QStringLiteral("EMAIL_NUMMER")).toString())
                              .arg(r->size()));
    if (grd_Anhaenge->rowCount() > 0)
        grd_Anhaenge->setCurrentCell(0, 0);
    vorschau();
}

// The logs are looked up by document number, document type and MailVersandID. EMailNummer serves
// the title and the check below: the method gives up early only if both it and the document number
// are missing.
void TFPostausgang::_Versandprotokolle_Ermitteln(const QString& EMailNummer, int Belegnummer, int MailVersandID,
                                                 const QString& Belegart)
{
    grd_Versandprotokolle->setRowCount(0);
    lbl_Versandprotokolle->setText(QStringLiteral("Versandprotokolle"));
    if (Belegnummer <= 0 && EMailNummer.isEmpty())
        return;
    const auto r = m_post->_Versandprotokolle_Lesen(Belegnummer, Belegart, MailVersandID);
    if (!r)
        return;  // the panel keeps its plain title
    for (const T_dataPostausgang::TProtokoll& p : *r) {
        const int zeile = grd_Versandprotokolle->rowCount();
        grd_Versandprotokolle->insertRow(zeile);
        grd_Versandprotokolle->setItem(zeile, 0, new QTableWidgetItem(Statustext(p.Status)));
        // An entry without a valid date gets an empty cell.
        grd_Versandprotokolle->setItem(
            zeile, 1, new QTableWidgetItem(p.Versanddatum.isValid() ? p.Versanddatum.toString(QStringLiteral("dd.MM.yyyy hh:mm"))
                                                                    : QString()));
        grd_Versandprotokolle->setItem(zeile, 2, new QTableWidgetItem(p.Text));
    }
    lbl_Versandprotokolle->setText(
        QStringLiteral("Versandprotokolle zu Versandauftrag %1 [Anzahl: %2]").arg(EMailNummer).arg(r->size()));
}

void TFPostausgang::vorschauSchliessen()
{
    m_vorschau.schliessen();
}

// The old preview is closed before the checks, so an attachment that cannot be previewed leaves an
// empty panel and not the previous document.
void TFPostausgang::vorschau()
{
    vorschauSchliessen();
    const QTableWidgetItem* i = grd_Anhaenge->currentItem();
    // only the lower-case extension is previewed
    if (!i || !i->text().contains(QLatin1String(".pdf")))
        return;
    const bool gezeigt = m_vorschau.zeigen(pnl_Vorschau, i->text());
    // The error is shown only if there is a viewer that failed to open the file. With no viewer at
    // all the panel stays empty without a message, which would otherwise come up with each row
    // change.
    if (m_vorschau.viewer() && !gezeigt && _dataGlobal)
        _Fehlermeldung(QStringLiteral("TFPostausgang.ds_EMailsAnhaengeDataChange()"),
                                    QStringLiteral("Problem beim Anzeigen der Dokumentenvorschau.\r\nDie Datei \"") + i->text()
                                        + QStringLiteral("\" kann nicht geöffnet werden."),
                                    QString(), nullptr);
}

void TFPostausgang::btn_AnhangHinzufuegenClick()
{
    // The number is fixed before the file dialog opens, so the file goes to the order that was
    // highlighted at the click.
    const int nr = aktuell();
    if (nr <= 0)
        return;
    QString datei;
    // The first dialog starts in the user's directory, later ones in the folder of the last chosen
    // file. After C:/Belege/a.pdf that is C:/Belege; a cancelled dialog leaves the folder as it
    // was.
    const QString start = m_letzterOrdner.isEmpty() ? Aktuelles_Benutzerverzeichnis : m_letzterOrdner;
    if (!_Datei_Dialog(this, QStringLiteral("*.*"), QStringLiteral("Alle Dateien|*.*"), start,
                       QStringLiteral("Datei/Dokument auswählen"), datei, true, false, false, true))
        return;
    m_letzterOrdner = QFileInfo(datei).absolutePath();
    _Ergebnis_Zeigen(m_post->_Anhang_Hinzufuegen(nr, datei), QStringLiteral("TFPostausgang.btn_AnhangHinzufuegenClick()"));
    _Anhaenge_Versandauftrag_Ermitteln(nr);
}

void TFPostausgang::btn_AnhangEntfernenClick()
{
    const QTableWidgetItem* i = grd_Anhaenge->currentItem();
    if (!i)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie diesen Anhang aus der Liste entfernen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Copied out while the item still exists: the reload at the end empties the table and deletes
    // its items, so i must not be used after it.
    const int anhang = i->data(Qt::UserRole).toInt();
    vorschauSchliessen();
    _Ergebnis_Zeigen(m_post->_Anhang_Entfernen(anhang), QStringLiteral("TFPostausgang.btn_AnhangEntfernenClick()"));
    _Anhaenge_Versandauftrag_Ermitteln(aktuell());
}

void TFPostausgang::doClose(mv::vcl::CloseAction& Action)
{
    vorschauSchliessen();
    TFListenfenster::doClose(Action);
}

void TFPostausgang::btn_EMailVersandStartenClick()
{
    // Checked before the selection, since without an account no choice of orders could be sent.
    if (!m_post->_EMailKonto_Vorhanden(QStringLiteral("Rechnung"))) {
        mv::vcl::messageDlg(QStringLiteral("E-Mail-Versand nicht möglich: Es wurde kein E-Mail-Konto angegeben.\r\n\r\n"
                                           "Bitte kontaktieren Sie die Fa. Quorvand Software GmbH und halten\r\nSie die "
                                           "Daten des zu verwendenden E-Mail-Kontos bereit."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const QList<int> nr = gewaehlt();
    if (nr.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie eine E-Mail zum Versenden aus."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    mv::vcl::WaitCursor warten;
    QList<int> frei;
    QStringList nicht;
    for (int n : nr) {
        try {
            // The release is read from the database for each order, because the list may be out of
            // date. Flag and number come in one text: "J|4711" is released, "N|4711" is not, and
            // section() takes "4711" from it for the message. A result that does not begin with
            // "J|", an empty one included, counts as not released. The coalesce keeps a missing
            // EMAIL_NUMMER from turning the whole text into null.
            const QString f = datenzugriff::festLesen(datenzugriff::gebunden(ta_Liste),
                                                      QStringLiteral("select FREIGABE_VERSAND || '|' || coalesce(EMAIL_NUMMER, '') "
                                                                     "from MAILVERSAND where NUMMER = :NR"),
                                                      {{QStringLiteral("NR"), n}})
                                  .toString();
            if (f.startsWith(QLatin1String("J|")))
                frei << n;
            else
                nicht << f.section(QLatin1Char('|'), 1);
        } catch (const std::exception& e) {
            // nothing is sent when the releases cannot be read
            if (_dataGlobal)
                _Fehlermeldung(QStringLiteral("TFPostausgang.btn_EMailVersandStartenClick()"),
                                            QStringLiteral("Problem beim Prüfen der Versandfreigabe."), QString(), &e);
            return;
        }
    }
    // Orders without a release are named but do not stop the others; the method ends only if none
    // is left over.
    if (!nicht.isEmpty())
        mv::vcl::messageDlg(QStringLiteral("Folgende gewählte Versandaufträge sind nicht freigegeben\r\nund werden nicht "
                                           "verarbeitet:\r\n\r\n")
                                + nicht.join(QStringLiteral("\r\n")),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    if (frei.isEmpty())
        return;
    lbl_Fortschritt->show();
    // The call returns when the run is over. Until then the callback updates the progress text,
    // and processEvents() lets it be painted, as the event loop is not reached in the meantime.
    const TErgebnis<TVersandLauf> r =
        m_post->_EMails_Versenden(Belegart, frei, 3, QStringLiteral("M"), [this](int n, int anzahl) {
            lbl_Fortschritt->setText(QStringLiteral("E-Mail(s) werden versandt... %1 von %2").arg(n).arg(anzahl));
            QCoreApplication::processEvents();
        });
    lbl_Fortschritt->setText(QStringLiteral("Fertig"));
    lbl_Fortschritt->hide();
    // From here on r is dereferenced, so a failed run has to end the method before that.
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFPostausgang.btn_EMailVersandStartenClick()")))
        return;
    // a failed mail is told at once, with the server's answer of the last failure
    if (r->Fehlgeschlagen > 0) {
        // Reloaded before the message, so the list behind it already shows the new statuses. The
        // total is the sum of both counters: 3 sent and 1 failed reads "1 von 4".
        Aktualisieren();
        mv::vcl::messageDlg(QStringLiteral("Der E-Mail-Versand ist bei %1 von %2 E-Mail(s) fehlgeschlagen.\r\n\r\n"
                                           "Bitte prüfen Sie die Kontoeinstellungen und\r\nkorrigieren Sie diese "
                                           "gegebenenfalls.\r\n\r\nStatusinformationen:\r\n")
                                    .arg(r->Fehlgeschlagen)
                                    .arg(r->Gesendet + r->Fehlgeschlagen)
                                + m_post->Statusliste().join(QStringLiteral("\r\n")),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    }
    // Also reached after a partly failed run. Once something has been sent, the mailbox is fetched
    // to pick up read receipts and match them to their orders, and the list is loaded again to
    // show the outcome.
    if (r->Gesendet > 0) {
        lbl_Status->setText(QStringLiteral("Lesebestätigungen werden abgerufen und Versandauftragszuordnungen "
                                           "durchgeführt. Bitte warten..."));
        QCoreApplication::processEvents();
        T_dataPosteingang ein(this);
        const TErgebnis<TAbrufErgebnis> abruf = ein._AbrufPostfach_EMailsAbrufen();
        // Hints of a successful fetch get a warning of their own; a failed fetch, or one without
        // hints, goes the usual way through _Ergebnis_Zeigen().
        if (abruf.ok() && !abruf->Hinweise.isEmpty())
            mv::vcl::messageDlg(abruf->Hinweise.join(QStringLiteral("\r\n\r\n")), mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        else
            _Ergebnis_Zeigen(abruf, QStringLiteral("T_dataPosteingang._AbrufPostfach_EMailsAbrufen()"));
        Aktualisieren();
    }
}

/*
 * Shows received read receipts together with the dispatch orders they may belong to, and lets the
 * user fetch, assign and forward them. Two load methods fill the tables, each with its own filters
 * but both on the transaction m_ta. The actions take their target from the current rows, hand the
 * work to m_ein and reload what may have changed; change notices trigger the same loads. A small
 * second dialog asks for another forwarding address and hands it back through Adresse and
 * Abgebrochen. doShow makes the first load, after the constructor has preset the filters.
 */
#include "communication/mail/fenster/fposteingang.h"

#include "communication/mail/fenster/mailtabelle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "communication/mail/daten/dataposteingang.h"
#include "communication/mail/fenster/mailtabelle.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using namespace datenzugriff;

namespace {

// Builds a filter box with its preselection already set. The form connects currentIndexChanged
// only later, so presetting a filter does not start a load before the tables exist.
QComboBox* auswahl(QWidget* eltern, const char* name, const QStringList& texte, int vorgabe)
{
    auto* c = new QComboBox(eltern);
    c->setObjectName(QLatin1String(name));
    c->addItems(texte);
    c->setCurrentIndex(vorgabe);
    return c;
}

} // namespace

TFPosteingangLesebestaet_Weiterleitung::TFPosteingangLesebestaet_Weiterleitung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFPosteingangLesebestaet_Weiterleitung"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("Lesebestätigung weiterleiten"));
    ip_Kopf->SetCaption(QStringLiteral("Bitte geben Sie die E-Mail-Adresse des Empfängers ein, an den die "
                                       "Lesebestätigung weitergeleitet werden soll."));
    setCaption(ip_Kopf->Title());
    haupt->addWidget(ip_Kopf);
    haupt->addWidget(new QLabel(QStringLiteral("E-Mail-Adresse für Weiterleitung"), this));
    ed_Adresse = new QLineEdit(this);
    ed_Adresse->setObjectName(QStringLiteral("ed_Adresse"));
    haupt->addWidget(ed_Adresse);
    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btn_Weiterleiten = mv::vcl::button(this, QStringLiteral("btn_Weiterleiten"), QStringLiteral("Weiterleiten"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    fuss->addWidget(btn_Weiterleiten);
    fuss->addWidget(btn_Abbrechen);
    haupt->addLayout(fuss);
    connect(btn_Weiterleiten, &QPushButton::clicked, this, [this] { btn_WeiterleitenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { btn_AbbrechenClick(); });
    // Enter works like the forward button, but on a blank field it does nothing, so no message
    // about an invalid address appears.
    connect(ed_Adresse, &QLineEdit::returnPressed, this, [this] {
        if (!ed_Adresse->text().trimmed().isEmpty())
            btn_WeiterleitenClick();
    });
}

void TFPosteingangLesebestaet_Weiterleitung::doShow()
{
    TFQuorForm_MV::doShow();
    // The caller puts its suggestion into Adresse before showing the dialog; it appears here as
    // the editable starting value.
    ed_Adresse->setText(Adresse);
}

// Takes the input over only if it contains an "@"; otherwise the dialog stays open with the focus
// back in the field. Example: " a@b " is trimmed and accepted as "a@b", while "info" is refused.
// This is a check for typing slips and does not prove that the address exists.
void TFPosteingangLesebestaet_Weiterleitung::btn_WeiterleitenClick()
{
    const QString a = ed_Adresse->text().trimmed();
    if (!a.contains(QLatin1Char('@'))) {
        mv::vcl::messageDlg(QStringLiteral("Die angebenen E-Mail-Adresse ist ungültig.\r\nBitte korrigieren Sie Ihre Eingabe."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        ed_Adresse->setFocus();
        return;
    }
    // Adresse and Abgebrochen are the dialog's result. The caller reads them after showModal
    // returns, so both are set before close().
    Adresse = a;
    Abgebrochen = false;
    setModalResult(mv::vcl::mrOk);
    close();
}

// Leaves Adresse as the caller set it; the caller must look at Abgebrochen before using it.
void TFPosteingangLesebestaet_Weiterleitung::btn_AbbrechenClick()
{
    Abgebrochen = true;
    setModalResult(mv::vcl::mrCancel);
    close();
}

// Turns the STATUS value of a receipt into the text for the table. An unknown value gives an empty
// text. These numbers are not the positions in cbx_StatusLesebest, which lists the states in
// another order.
QString TFPosteingangLesebestaetigung::Statustext(int Status)
{
    switch (Status) {
    case 0: return QStringLiteral("Neu");
    case 1: return QStringLiteral("Zugeordnet");
    case 2: return QStringLiteral("Nicht zugeordnet");
    case 3: return QStringLiteral("Weitergeleitet");
    default: return QString();
    }
}

TFPosteingangLesebestaetigung::TFPosteingangLesebestaetigung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFPosteingangLesebestaetigung"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    m_ein = new T_dataPosteingang(this);
    // Both load methods read through this one transaction, each starting it anew through its
    // guard.
    m_ta = neueTransaktion(this, QStringLiteral("ta_Lesebestaetigung"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("Lesebestätigungen zu Versandaufträgen"));
    ip_Kopf->SetCaption(QStringLiteral(
        "Sie sehen hier beim Start alle eingegangen, nicht zugeordneten Lesebestätigungen sowie Versandaufträge mit "
        "angeforderter Lesebestätigung. Sie können hier manuell Versandaufträge zu Lesebestätigungen zuordnen, unklare "
        "E-Mails weiterleiten oder neue Lesebestätigungen abrufen. Hierbei werden Versandaufträge mit angeorderter "
        "Lesebestätigung nach Möglichkeit automatisch zugeordnet."));
    setCaption(ip_Kopf->Title());
    haupt->addWidget(ip_Kopf);

    auto* filter = new QHBoxLayout();
    filter->addWidget(new QLabel(QStringLiteral("Status"), this));
    // Preselects "Nicht zugeordnet", the receipts that still need work. The order of the entries
    // is tied to the status array in _Lesebestaetigungen_Ermitteln, so change both together.
    cbx_StatusLesebest = auswahl(this, "cbx_StatusLesebest",
                                 {QStringLiteral("Keine Auswahl"), QStringLiteral("Nicht zugeordnet"),
                                  QStringLiteral("Zugeordnet"), QStringLiteral("Weitergeleitet")},
                                 1);
    filter->addWidget(cbx_StatusLesebest);
    filter->addWidget(new QLabel(QStringLiteral("Lesebestätigung\r\nangefordert"), this));
    cbx_Angefordert = auswahl(this, "cbx_Angefordert",
                              {QStringLiteral("Keine Auswahl"), QStringLiteral("Ja"), QStringLiteral("Nein")}, 1);
    filter->addWidget(cbx_Angefordert);
    filter->addWidget(new QLabel(QStringLiteral("Lesebestätigung\r\nerhalten"), this));
    // Index 2 is "Nein". With "Ja" preset in cbx_Angefordert, the form opens with the orders whose
    // receipt was requested but has not arrived. In both boxes _Versandauftraege_Ermitteln relies
    // on 0 for no filter, 1 for yes and 2 for no.
    cbx_Erhalten = auswahl(this, "cbx_Erhalten",
                           {QStringLiteral("Keine Auswahl"), QStringLiteral("Ja"), QStringLiteral("Nein")}, 2);
    filter->addWidget(cbx_Erhalten);
    filter->addStretch(1);
    haupt->addLayout(filter);

    // The column order must match the value list in _Lesebestaetigungen_Ermitteln. Column 0
    // supplies the number of the current receipt, and column 5 tells _Versandauftrag_Zuordnen
    // whether an order is already assigned.
    grd_Lesebestaetigungen = mailTabelle(this, "grd_Lesebestaetigungen",
                                     {QStringLiteral("Laufende Nummer"), QStringLiteral("E-Mail-Text"),
                                      QStringLiteral("Anhang"), QStringLiteral("Status"),
                                      QStringLiteral("Weitergeleitet am"), QStringLiteral("E-Mail-Nummer Versandauftrag")});
    haupt->addWidget(grd_Lesebestaetigungen, 1);
    grd_Versandauftraege = mailTabelle(this, "grd_Versandauftraege",
                                   {QStringLiteral("Nummer"), QStringLiteral("Anlagedatum"), QStringLiteral("Anwender"),
                                    QStringLiteral("E-Mail-Adresse Empfänger"), QStringLiteral("E-Mail-Nummer"),
                                    QStringLiteral("Angefordert"), QStringLiteral("Erhalten")});
    // Hidden from the user but still needed: Aktueller_Versandauftrag reads the order's number
    // from this column.
    grd_Versandauftraege->setColumnHidden(0, true);
    haupt->addWidget(grd_Versandauftraege, 1);

    // A placeholder until doShow reads the configured address.
    lbl_Weiterleitungsadresse = new QLabel(QStringLiteral("<Weiterleitungsadresse>"), this);
    lbl_Weiterleitungsadresse->setObjectName(QStringLiteral("lbl_Weiterleitungsadresse"));
    auto* weiter = new QHBoxLayout();
    weiter->addWidget(new QLabel(QStringLiteral("Die gewählte Lesebestätigung wird an folgende\r\nE-Mail-Adresse zur "
                                                "Einsichtnahme weitergeleitet:"),
                                 this));
    weiter->addWidget(lbl_Weiterleitungsadresse, 1);
    haupt->addLayout(weiter);

    auto* fuss = new QHBoxLayout();
    btn_AbrufStarten = mv::vcl::button(this, QStringLiteral("btn_AbrufStarten"), QStringLiteral("Abruf starten"),
                                       QStringLiteral("Neue Lesebestätigungen abrufen und Versandaufträge zuordnen"));
    btn_Weiterleiten = mv::vcl::button(this, QStringLiteral("btn_Weiterleiten"), QStringLiteral("Weiterleiten"),
                                       QStringLiteral("E-Mail an angezeigte E-Mail-Adresse weiterleiten"));
    btn_WeiterleitenAlternativ =
        mv::vcl::button(this, QStringLiteral("btn_WeiterleitenAlternativ"),
                        QStringLiteral("An alternativen\r\nEmpfänger\r\nweiterleiten"),
                        QStringLiteral("E-Mail an einzugebenden alternativen Empfänger weiterleiten"));
    btn_Zuordnen = mv::vcl::button(this, QStringLiteral("btn_Zuordnen"), QStringLiteral("Versandauftrag\r\nzuordnen"),
                                   QStringLiteral("Gewählten Versandauftrag zu aktueller Lesebestätigung zuordnen."));
    btn_AllesAktualisieren = mv::vcl::button(this, QStringLiteral("btn_AllesAktualisieren"),
                                             QStringLiteral("Alles aktualisieren"),
                                             QStringLiteral("Alles aktualisieren (kein Postfachabruf)"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btn_AbrufStarten, btn_Weiterleiten, btn_WeiterleitenAlternativ, btn_Zuordnen,
                           btn_AllesAktualisieren, btn_Schliessen})
        fuss->addWidget(b);
    haupt->addLayout(fuss);

    connect(btn_AbrufStarten, &QPushButton::clicked, this, [this] { btn_AbrufStartenClick(); });
    connect(btn_Weiterleiten, &QPushButton::clicked, this, [this] { _EMail_Weiterleiten(false); });
    connect(btn_WeiterleitenAlternativ, &QPushButton::clicked, this, [this] { _EMail_Weiterleiten(true); });
    connect(btn_Zuordnen, &QPushButton::clicked, this, [this] { btn_ZuordnenClick(); });
    // Reloads both lists from the database without contacting the mailbox.
    connect(btn_AllesAktualisieren, &QPushButton::clicked, this, [this] {
        _Lesebestaetigungen_Ermitteln();
        _Versandauftraege_Ermitteln();
    });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    // Connected after the boxes have their presets and the tables exist, because these handlers
    // load at once.
    connect(cbx_StatusLesebest, &QComboBox::currentIndexChanged, this, [this] { _Lesebestaetigungen_Ermitteln(); });
    connect(cbx_Angefordert, &QComboBox::currentIndexChanged, this, [this] { _Versandauftraege_Ermitteln(); });
    connect(cbx_Erhalten, &QComboBox::currentIndexChanged, this, [this] { _Versandauftraege_Ermitteln(); });
    // Notices about receipts reload the upper list, and those about orders the lower one. The
    // loads keep the current row by its number, so a notice arriving while the user works does not
    // normally move the selection.
    aenderung::abonnieren<aenderung::Lesebestaetigung>(this, [this](const aenderung::Lesebestaetigung&,
                                                                    const TAenderung&) { _Lesebestaetigungen_Ermitteln(); });
    aenderung::abonnieren<aenderung::MailVersand>(this, [this](const aenderung::MailVersand&, const TAenderung&) {
        _Versandauftraege_Ermitteln();
    });
}

TFPosteingangLesebestaetigung::~TFPosteingangLesebestaetigung() = default;

void TFPosteingangLesebestaetigung::doShow()
{
    TFQuorForm_MV::doShow();
    _Weiterleitungsadresse_Lesen();
    _Lesebestaetigungen_Ermitteln();
    _Versandauftraege_Ermitteln();
}

// Returns whether an address is configured. The dash is for the label only: m_weiterleitung stays
// empty, so the "@" check in _EMail_Weiterleiten still stops a forward to the default address.
bool TFPosteingangLesebestaetigung::_Weiterleitungsadresse_Lesen()
{
    m_weiterleitung = m_ein->_Weiterleitungsadresse_Lesen();
    lbl_Weiterleitungsadresse->setText(m_weiterleitung.isEmpty() ? QStringLiteral("-") : m_weiterleitung);
    return !m_weiterleitung.isEmpty();
}

// Returns 0 when no row is current. That cannot be mistaken for a receipt, since the load selects
// only numbers above 0.
int TFPosteingangLesebestaetigung::Aktuelle_Lesebestaetigung() const
{
    const int z = grd_Lesebestaetigungen->currentRow();
    return z < 0 ? 0 : grd_Lesebestaetigungen->item(z, 0)->text().toInt();
}

// Same rule as for the receipts: 0 means that no order is current.
int TFPosteingangLesebestaetigung::Aktueller_Versandauftrag() const
{
    const int z = grd_Versandauftraege->currentRow();
    return z < 0 ? 0 : grd_Versandauftraege->item(z, 0)->text().toInt();
}

void TFPosteingangLesebestaetigung::_Lesebestaetigungen_Ermitteln()
{
    // Must be read before the table is emptied below, or the current row would be lost.
    const int merken = Aktuelle_Lesebestaetigung();
    mv::vcl::WaitCursor warten;
    // Maps the filter position to the STATUS value, with -1 for no condition. Example: position 1,
    // "Nicht zugeordnet", gives 2, and position 2, "Zugeordnet", gives 1. Status 0, "Neu", has no
    // entry of its own and shows up only under "Keine Auswahl".
    static const int status[] = {-1, 2, 1, 3};
    // A combo box without a selection reports -1; qBound turns that into 0, which means no filter,
    // and keeps the array index in range.
    const int st = status[qBound(0, cbx_StatusLesebest->currentIndex(), 3)];
    grd_Lesebestaetigungen->setRowCount(0);
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        // The left join keeps receipts that have no order yet; an inner join would drop the very
        // ones this form is for. The fixed condition on NUMMER lets the status condition be
        // appended with "and". ST is passed only when its placeholder is in the text, so the two
        // tests on st must stay alike.
        auto q = abfrage(m_ta,
                         QStringLiteral("select l.NUMMER, l.TEXT, l.ANHANG, l.STATUS, l.WEITERGELEITET_AM, m.EMAIL_NUMMER "
                                        "from MAILVERSAND_LESEBESTAET l left join MAILVERSAND m on (m.NUMMER = "
                                        "l.NUMMER_MAILVERSAND) where l.NUMMER > 0")
                             + (st >= 0 ? QStringLiteral(" and l.STATUS = :ST") : QString())
                             + QStringLiteral(" order by l.NUMMER desc"),
                         st >= 0 ? QVariantMap{{QStringLiteral("ST"), st}} : QVariantMap{});
        q->open();
        while (!q->eof()) {
            const int z = grd_Lesebestaetigungen->rowCount();
            grd_Lesebestaetigungen->insertRow(z);
            // A receipt that was not forwarded has no valid time and gets an empty cell.
            const QDateTime w = q->fieldByName(QStringLiteral("WEITERGELEITET_AM")).asDateTime();
            const QStringList werte{q->fieldByName(QStringLiteral("NUMMER")).asString(),
                                    q->fieldByName(QStringLiteral("TEXT")).asString(),
                                    q->fieldByName(QStringLiteral("ANHANG")).asString(),
                                    Statustext(q->fieldByName(QStringLiteral("STATUS")).asInteger()),
                                    w.isValid() ? w.toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString(),
                                    q->fieldByName(QStringLiteral("EMAIL_NUMMER")).asString()};
            for (int s = 0; s < werte.size(); ++s)
                grd_Lesebestaetigungen->setItem(z, s, new QTableWidgetItem(werte[s]));
            // The row is found again by its number, because its position can change. Example:
            // receipt 17 was in row 0; after receipt 18 arrives it is in row 1 and becomes current
            // there. With merken at 0 no row matches.
            if (werte[0].toInt() == merken)
                grd_Lesebestaetigungen->setCurrentCell(z, 0);
            q->next();
        }
        q->close();
        ta.festschreiben();
        // Applies when nothing was current before or the remembered receipt no longer passes the
        // filter. A filled list thus has a current row for the actions to work on.
        if (grd_Lesebestaetigungen->currentRow() < 0 && grd_Lesebestaetigungen->rowCount() > 0)
            grd_Lesebestaetigungen->setCurrentCell(0, 0);
        ip_Kopf->setProperty("AnzahlLesebest", grd_Lesebestaetigungen->rowCount());
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFPosteingangLesebestaetigung._Lesebestaetigungen_Ermitteln()"),
                                        QStringLiteral("Problem beim Ermitteln der nicht verarbeiteten Lesebestätigungen"),
                                        fehlerText(e), &e);
    }
}

void TFPosteingangLesebestaetigung::_Versandauftraege_Ermitteln()
{
    const int merken = Aktueller_Versandauftrag();
    QString sql = QStringLiteral("select NUMMER, ANLAGEDATUM, ANWENDER, EMAIL_ADRESSE, EMAIL_NUMMER, "
                                 "LESEBESTAETIGUNG_ANGEFORDERT, LESEBESTAETIGUNG_ERHALTEN from MAILVERSAND where NUMMER > 0");
    // The conditions are fixed texts chosen by position, so no user input enters the statement.
    // With the presets 1 and 2 it asks for ANGEFORDERT = 'J' and ERHALTEN = 'N'. An order with
    // NULL in a flag matches neither "Ja" nor "Nein" and appears only under "Keine Auswahl".
    if (cbx_Angefordert->currentIndex() > 0)
        sql += cbx_Angefordert->currentIndex() == 1 ? QStringLiteral(" and LESEBESTAETIGUNG_ANGEFORDERT = 'J'")
                                                    : QStringLiteral(" and LESEBESTAETIGUNG_ANGEFORDERT = 'N'");
    if (cbx_Erhalten->currentIndex() > 0)
        sql += cbx_Erhalten->currentIndex() == 1 ? QStringLiteral(" and LESEBESTAETIGUNG_ERHALTEN = 'J'")
                                                 : QStringLiteral(" and LESEBESTAETIGUNG_ERHALTEN = 'N'");
    sql += QStringLiteral(" order by ANLAGEDATUM desc");
    grd_Versandauftraege->setRowCount(0);
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        auto q = abfrage(m_ta, sql);
        q->open();
        while (!q->eof()) {
            const int z = grd_Versandauftraege->rowCount();
            grd_Versandauftraege->insertRow(z);
            // The sequence must match the column titles given in the constructor, with the number
            // first because it is read back from column 0.
            const QStringList werte{
                q->fieldByName(QStringLiteral("NUMMER")).asString(),
                q->fieldByName(QStringLiteral("ANLAGEDATUM")).asDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                q->fieldByName(QStringLiteral("ANWENDER")).asString(),
                q->fieldByName(QStringLiteral("EMAIL_ADRESSE")).asString(),
                q->fieldByName(QStringLiteral("EMAIL_NUMMER")).asString(),
                q->fieldByName(QStringLiteral("LESEBESTAETIGUNG_ANGEFORDERT")).asString(),
                q->fieldByName(QStringLiteral("LESEBESTAETIGUNG_ERHALTEN")).asString()};
            for (int s = 0; s < werte.size(); ++s)
                grd_Versandauftraege->setItem(z, s, new QTableWidgetItem(werte[s]));
            // Column 1 is the first visible one, as column 0 is hidden. For
            // Aktueller_Versandauftrag only the row matters.
            if (werte[0].toInt() == merken)
                grd_Versandauftraege->setCurrentCell(z, 1);
            q->next();
        }
        q->close();
        ta.festschreiben();
        if (grd_Versandauftraege->currentRow() < 0 && grd_Versandauftraege->rowCount() > 0)
            grd_Versandauftraege->setCurrentCell(0, 1);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFPosteingangLesebestaetigung._Versandauftraege_Ermitteln()"),
                                        QStringLiteral("Problem beim Ermitteln der Versandaufträge."), fehlerText(e), &e);
    }
}

void TFPosteingangLesebestaetigung::btn_AbrufStartenClick()
{
    if (mv::vcl::messageDlg(QStringLiteral("Das Abrufpostfach wird jetzt auf neue Lesebestätigungen geprüft.\r\n"
                                           "Klicken Sie 'OK', um den Vorgang fortzusetzen."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOKCancel)
        != mv::vcl::mrOk)
        return;
    // The lambda limits the wait cursor to the fetch itself; it is gone before a message box
    // opens.
    TErgebnis<TAbrufErgebnis> r = [this] {
        mv::vcl::WaitCursor warten;
        return m_ein->_AbrufPostfach_EMailsAbrufen();
    }();
    // ok() is tested first because the hints belong to a successful result. A fetch can succeed
    // and still have hints, which are then shown as one warning; a failure, or a success without
    // hints, goes to _Ergebnis_Zeigen.
    if (r.ok() && !r->Hinweise.isEmpty())
        mv::vcl::messageDlg(r->Hinweise.join(QStringLiteral("\r\n\r\n")), mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    else
        _Ergebnis_Zeigen(r, QStringLiteral("T_dataPosteingang._AbrufPostfach_EMailsAbrufen()"));
    // Runs whatever the fetch returned, so the form shows the present state of the database even
    // after a failure.
    _Weiterleitungsadresse_Lesen();
    _Lesebestaetigungen_Ermitteln();
    _Versandauftraege_Ermitteln();
}

void TFPosteingangLesebestaetigung::btn_ZuordnenClick()
{
    // Only the order list is checked here; whether a receipt is current is checked in
    // _Versandauftrag_Zuordnen, after the question.
    if (grd_Versandauftraege->rowCount() == 0) {
        mv::vcl::messageDlg(QStringLiteral("Versandauftragszuordnung nicht möglich:\r\nEs sind keine Versandaufträge vorhanden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den aktuellen Versandauftrag\r\noben gewählter "
                                           "Lesebestätigung zuordnen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    _Versandauftrag_Zuordnen(Aktueller_Versandauftrag());
}

// Links the given order to the current receipt, asking first if that would replace an existing
// link. Both lists are reloaded whatever the result, since an assignment concerns the receipt as
// well as the order's received flag.
void TFPosteingangLesebestaetigung::_Versandauftrag_Zuordnen(int Versandauftrag)
{
    const int lb = Aktuelle_Lesebestaetigung();
    if (lb <= 0) {
        mv::vcl::messageDlg(QStringLiteral("Versandauftragszuordnung nicht möglich:\r\nEs sind keine Lesebestätigung vorhanden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const int zeile = grd_Lesebestaetigungen->currentRow();
    // Column 5 holds the e-mail number of the order joined to this receipt; a text there means
    // that one is already assigned. The question appears only in that case, because && skips
    // messageDlg when the cell is empty.
    if (!grd_Lesebestaetigungen->item(zeile, 5)->text().isEmpty()
        && mv::vcl::messageDlg(QStringLiteral("Dieser Lesebestätigung wurde bereits ein Versandauftrag zugeordnet.\r\n"
                                              "Möchten Sie die aktuelle Zuordnung ersetzen?\r\n\r\nHinweis: Durch "
                                              "Ersetzen der Zuordnung wird das Kennzeichen für den\r\n"
                                              "Lesebestätigungserhalt im bisherigen Versandauftrag zurückgesetzt."),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(m_ein->_Versandauftrag_Zuordnen(lb, Versandauftrag),
                     QStringLiteral("TFPosteingangLesebestaetigung._Versandauftrag_Zuordnen()"));
    _Lesebestaetigungen_Ermitteln();
    _Versandauftraege_Ermitteln();
}

// Forwards the current receipt either to the configured address after a question, or to one
// entered in the small dialog. Without a current receipt it returns silently.
void TFPosteingangLesebestaetigung::_EMail_Weiterleiten(bool Alternativ)
{
    const int lb = Aktuelle_Lesebestaetigung();
    if (lb <= 0)
        return;
    QString ziel = m_weiterleitung;
    if (Alternativ) {
        TFPosteingangLesebestaet_Weiterleitung d(this);
        // The configured address is offered as the starting value, so the user can correct it
        // instead of typing a new one.
        d.Adresse = ziel;
        d.showModal();
        if (d.Abgebrochen)
            return;
        ziel = d.Adresse;
    } else if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie die aktuell gewählte E-Mail an ") + ziel
                                       + QStringLiteral(" weiterleiten?"),
                                   mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes) {
        return;
    }
    // Mainly concerns the configured address, which may be empty or malformed; the dialog has
    // already made the same check on its own input.
    if (!ziel.contains(QLatin1Char('@'))) {
        mv::vcl::messageDlg(QStringLiteral("Die angegebene E-Mail-Adresse ist ungültig.\r\nBitte lassen Sie die "
                                           "Voreinstellung prüfen\r\noder korrigieren Sie Ihre Eingabe."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const TErgebnis<> r = [&] {
        mv::vcl::WaitCursor warten;
        return m_ein->_Lesebestaetigung_Weiterleiten(lb, ziel);
    }();
    // After a failure there is neither a success message nor a reload.
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFPosteingangLesebestaetigung._EMail_Weiterleiten()")))
        return;
    mv::vcl::messageDlg(QStringLiteral("Die E-Mail wurde erfolgreich an '") + ziel + QStringLiteral("' weitergeleitet."),
                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
    // Only the receipts are reloaded: the forwarding time and status are columns of that list, and
    // the order list shows neither.
    _Lesebestaetigungen_Ermitteln();
}

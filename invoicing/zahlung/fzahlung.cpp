// The payment entry: one invoice, its payment term at the booking date and
// the booking with its questions.
#include "invoicing/zahlung/fzahlung.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/knopfzeile.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/util/runden.h"
#include "core/launcher/formuebergabe.h"
#include "invoicing/daten/rechenregeln.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/text/format.h"

namespace {

// amounts in the program's format: "1.381,00"
QString zahl(double v)
{
    return mv::text::formatFloat(QStringLiteral("#,##0.00"), v);
}

} // namespace

// The window is built in three stages: all widgets first, then the signal connections, then
// leeren() and a zero sum as the starting state. The handlers read several widgets at once (the
// amount handler needs BtVerbuchen and edVerzZinsen), so a new connection belongs after the last
// widget is created.
TFZahlung::TFZahlung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFZahlung"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(QStringLiteral("Zahlungseingang"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("Zahlungseingang"));
    ip_Kopf->SetCaption(QStringLiteral(
        "Hier werden Zahlungen für Rechnungen und Korrekturrechnungen verbucht. Zur Berechnung von Verzugszinsen wird der "
        "Zinssatz aus den Systemeinstellungen herangezogen. Negative Buchungen für eine Rechnung im Sinne einer "
        "Korrekturrechnung auf diese Rechnung sind nicht möglich."));
    haupt->addWidget(ip_Kopf);

    auto* zeile = new QHBoxLayout();
    lbl_RechNr = new QLabel(QStringLiteral("Rechnungsnummer"), this);
    lbl_RechNr->setObjectName(QStringLiteral("lbl_RechNr"));
    tRechNr = new QLineEdit(this);
    tRechNr->setObjectName(QStringLiteral("tRechNr"));
    BtSuchen = fensterbau::knopf(this, "BtSuchen", QStringLiteral("Aktualisieren"));
    BtRechlist = fensterbau::knopf(this, "BtRechlist", QStringLiteral("Liste F8"));
    btKundenFenster = fensterbau::knopf(this, "btKundenFenster", QStringLiteral("In Rechnung"));
    edDatum = new QDateEdit(QDate::currentDate(), this);
    edDatum->setObjectName(QStringLiteral("edDatum"));
    edDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    zeile->addWidget(lbl_RechNr);
    zeile->addWidget(tRechNr);
    for (QPushButton* b : {BtSuchen, BtRechlist, btKundenFenster})
        zeile->addWidget(b);
    zeile->addWidget(new QLabel(QStringLiteral("Buchungsdatum"), this));
    zeile->addWidget(edDatum);
    haupt->addLayout(zeile);

    lbl_Rechnung = new QLabel(this);
    lbl_Rechnung->setObjectName(QStringLiteral("lbl_Rechnung"));
    lbl_Offen = new QLabel(this);
    lbl_Offen->setObjectName(QStringLiteral("lbl_Offen"));
    tZahlung = new QLabel(this);
    tZahlung->setObjectName(QStringLiteral("tZahlung"));
    for (QLabel* l : {lbl_Rechnung, lbl_Offen, tZahlung})
        haupt->addWidget(l);

    auto* raster = new QGridLayout();
    rbSkonto1 = new QRadioButton(QStringLiteral("Skonto 1 :"), this);
    rbSkonto1->setObjectName(QStringLiteral("rbSkonto1"));
    rbSkonto2 = new QRadioButton(QStringLiteral("Skonto 2 :"), this);
    rbSkonto2->setObjectName(QStringLiteral("rbSkonto2"));
    rbKeinSkonto = new QRadioButton(QStringLiteral("kein Skonto:"), this);
    rbKeinSkonto->setObjectName(QStringLiteral("rbKeinSkonto"));
    lbl_Skonto1 = new QLabel(this);
    lbl_Skonto1->setObjectName(QStringLiteral("lbl_Skonto1"));
    lbl_Skonto2 = new QLabel(this);
    lbl_Skonto2->setObjectName(QStringLiteral("lbl_Skonto2"));
    lbl_Netto = new QLabel(this);
    lbl_Netto->setObjectName(QStringLiteral("lbl_Netto"));
    raster->addWidget(rbSkonto1, 0, 0);
    raster->addWidget(lbl_Skonto1, 0, 1);
    raster->addWidget(rbSkonto2, 1, 0);
    raster->addWidget(lbl_Skonto2, 1, 1);
    raster->addWidget(rbKeinSkonto, 2, 0);
    raster->addWidget(lbl_Netto, 2, 1);
    haupt->addLayout(raster);
    haupt->addWidget(new QLabel(QStringLiteral("Bei Gutschriften werden keine Skontoziele verrechnet."), this));

    auto* buchung = new QHBoxLayout();
    tZahlungsbetrag = new QLineEdit(this);
    tZahlungsbetrag->setObjectName(QStringLiteral("tZahlungsbetrag"));
    BtVerbuchen = fensterbau::knopf(this, "BtVerbuchen", QStringLiteral("Verbuchen"));
    edSpinVerzTage = new QSpinBox(this);
    edSpinVerzTage->setObjectName(QStringLiteral("edSpinVerzTage"));
    // QSpinBox defaults to 0..99 and silently clamps what setValue() hands it. The wide range lets
    // negative days (payment before the due date) and very old invoices keep their real value.
    edSpinVerzTage->setRange(-100000, 100000);
    edVerzZinsen = new QLineEdit(this);
    edVerzZinsen->setObjectName(QStringLiteral("edVerzZinsen"));
    edVerzZinsen->setToolTip(QStringLiteral("Verzugszinsen für Zahlungsbetrag.\r\nSie haben keine Auswirkung auf den "
                                            "offenen Rechnungsbetrag!"));
    buchung->addWidget(new QLabel(QStringLiteral("Zahlungsbetrag"), this));
    buchung->addWidget(tZahlungsbetrag);
    buchung->addWidget(BtVerbuchen);
    buchung->addWidget(new QLabel(QStringLiteral("Verzugstage"), this));
    buchung->addWidget(edSpinVerzTage);
    buchung->addWidget(new QLabel(QStringLiteral("Zinsen"), this));
    buchung->addWidget(edVerzZinsen);
    haupt->addLayout(buchung);

    auto* summe = new QHBoxLayout();
    tSummeZahlungen = new QLabel(this);
    tSummeZahlungen->setObjectName(QStringLiteral("tSummeZahlungen"));
    BtSummeLoesch = fensterbau::knopf(this, "BtSummeLoesch", QStringLiteral("X"));
    BtSummeLoesch->setToolTip(QStringLiteral("Summe löschen"));
    lZahlungVerbucht = new QLabel(QStringLiteral("Zahlung verbucht"), this);
    lZahlungVerbucht->setObjectName(QStringLiteral("lZahlungVerbucht"));
    lZahlungVerbucht->hide();
    BtZahlungsliste = fensterbau::knopf(this, "BtZahlungsliste", QStringLiteral("Zahlungsliste"));
    btn_Schliessen = fensterbau::knopf(this, "btn_Schliessen", QStringLiteral("Schließen"));
    summe->addWidget(new QLabel(QStringLiteral("Summe Zahlungen"), this));
    summe->addWidget(tSummeZahlungen);
    summe->addWidget(BtSummeLoesch);
    summe->addWidget(lZahlungVerbucht);
    summe->addStretch(1);
    summe->addWidget(BtZahlungsliste);
    summe->addWidget(btn_Schliessen);
    haupt->addLayout(summe);
    haupt->addStretch(1);

    connect(BtSuchen, &QPushButton::clicked, this, [this] { BtSuchenClick(); });
    connect(tRechNr, &QLineEdit::returnPressed, this, [this] { BtSuchenClick(); });
    // textEdited comes only from typing, not from setText(), so the notice of the last booking
    // goes as soon as the user starts on another number.
    connect(tRechNr, &QLineEdit::textEdited, this, [this] { lZahlungVerbucht->hide(); });
    connect(BtRechlist, &QPushButton::clicked, this, [this] {
        const QString klasse = QStringLiteral("TFRechList");
        // The list window is asked for only when its area may be opened for this command;
        // otherwise the click ends here and the loaded invoice stays.
        if (!_Bereichsfenster_Fuer_Befehl(klasse))
            return;
        const QString nr = _Formular_Auswaehlen(klasse, this).Nummer.trimmed();
        // An empty number means nothing was chosen. Otherwise the number is loaded at once through
        // the same path as a typed one, with all its checks.
        if (!nr.isEmpty()) {
            tRechNr->setText(nr);
            BtSuchenClick();
        }
    });
    connect(btKundenFenster, &QPushButton::clicked, this, [this] {
        // m_nr is above 0 only while an invoice has passed every check in BtSuchenClick(), so the
        // button does nothing on an empty or refused entry.
        if (m_nr <= 0)
            return;
        _Bereichsfenster_Zeigen(QStringLiteral("TFRechnung"), TFormularSchluessel(QString(), QString::number(m_nr)));
    });
    // the booked payments; an amount still being typed is no pending edit
    // here (it is booked only by "Verbuchen")
    connect(BtZahlungsliste, &QPushButton::clicked, this, [] {
        if (mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFZahlliste"), nullptr))
            f->show();
        else
            _Bereich_Nicht_Verfuegbar(QStringLiteral("TFZahlliste"));
    });
    connect(edDatum, &QDateEdit::dateChanged, this, [this] {
        // A new booking date moves the discount steps and late days, so the proposal is fetched
        // again and replaces an amount already typed. Credit notes have no such terms and keep
        // their amount; the date itself is read again when booking.
        if (m_nr > 0 && !m_gutschrift)
            zielAuswerten();
    });
    connect(rbSkonto1, &QRadioButton::clicked, this, [this] { stufeWaehlen(1); });
    connect(rbSkonto2, &QRadioButton::clicked, this, [this] { stufeWaehlen(2); });
    connect(rbKeinSkonto, &QRadioButton::clicked, this, [this] { stufeWaehlen(0); });
    connect(tZahlungsbetrag, &QLineEdit::textChanged, this, [this] {
        const double b = betrag();
        // The sign must fit the document: an invoice takes only amounts above 0, a credit note
        // only amounts below 0. Unreadable text counts as 0 in betrag() and so disables the button
        // in both cases.
        BtVerbuchen->setEnabled(m_nr > 0 && (m_gutschrift ? b < 0 : b > 0));
        if (!m_gutschrift)
            zinsenRechnen();
    });
    connect(tZahlungsbetrag, &QLineEdit::editingFinished, this, [this] {
        // On leaving the field the amount is rewritten in the program's format, so "1381" becomes
        // "1.381,00". Text that is no number is reported and cleared; an empty field is no error
        // and becomes "0,00".
        const QString t = tZahlungsbetrag->text().trimmed();
        bool ok = false;
        const double b = betrag(&ok);
        if (!t.isEmpty() && !ok) {
            mv::vcl::messageDlg(QStringLiteral("Der eingegebene Wert ist ungültig.\r\nBitte korrigieren."),
                                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            tZahlungsbetrag->clear();
            return;
        }
        tZahlungsbetrag->setText(zahl(b));
    });
    // Enter books only what "Verbuchen" would book
    connect(tZahlungsbetrag, &QLineEdit::returnPressed, this, [this] {
        // QLineEdit emits returnPressed before editingFinished, so the text may not be reformatted
        // yet; _Zahlung_Verbuchen() parses it itself. The enabled state already carries the sign
        // rule from the textChanged handler, which is why it is tested here instead of the amount.
        if (BtVerbuchen->isEnabled())
            _Zahlung_Verbuchen();
    });
    connect(BtVerbuchen, &QPushButton::clicked, this, [this] { _Zahlung_Verbuchen(); });
    connect(edSpinVerzTage, &QSpinBox::valueChanged, this, [this] { zinsenRechnen(); });
    connect(BtSummeLoesch, &QPushButton::clicked, this, [this] {
        // Only the running total of this window is reset; the booked payments stay as they are.
        m_summe = 0;
        tSummeZahlungen->setText(zahl(m_summe));
    });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    // Clearing a field that is already empty emits no textChanged, so the button gets its disabled
    // state from leeren() itself and not from the amount handler.
    leeren();
    tSummeZahlungen->setText(zahl(0));
}

TFZahlung::~TFZahlung() = default;

void TFZahlung::FormCreate()
{
    // Runs the search only for a key that is a positive number. An empty key, text or "-1" leaves
    // the entry empty without a message, so that the user can type a number.
    const QString schluessel = _Formularschluessel(this).Schluessel.trimmed();
    bool ok = false;
    const int nr = schluessel.toInt(&ok);
    if (ok && nr > 0) {
        tRechNr->setText(QString::number(nr));
        BtSuchenClick();
    }
}

// Reads the amount field without changing it. Unreadable or empty text gives 0; a caller that must
// tell this from a typed 0 passes `ok`.
double TFZahlung::betrag(bool* ok) const
{
    bool gut = false;
    const QString t = tZahlungsbetrag->text().trimmed();
    // German notation is tried first, so "1.500" is 1500 and "116,62" is 116.62. Only when that
    // fails is the text read with a decimal point: "116.62" is not valid German grouping and
    // becomes 116.62 in the second attempt. Swapping the two would turn "1.500" into 1.5.
    double v = QLocale(QLocale::German).toDouble(t, &gut);
    if (!gut)
        v = t.toDouble(&gut);
    if (ok)
        *ok = gut;
    return gut ? v : 0;
}

// Returns to the state without an invoice. The running total, the number field and the booking
// date stay, because they outlive a single invoice.
void TFZahlung::leeren()
{
    // The number, the kind and the proposal are reset before the fields, because clearing the
    // amount below fires its textChanged handler, which already reads all three.
    m_nr = 0;
    m_gutschrift = false;
    m_v = TZahlungsVorschlag();
    lbl_Rechnung->clear();
    lbl_Offen->clear();
    tZahlung->clear();
    lbl_Skonto1->clear();
    lbl_Skonto2->clear();
    lbl_Netto->clear();
    tZahlungsbetrag->clear();
    // Must follow the clearing of the amount: that signal runs zinsenRechnen(), which writes an
    // interest text again.
    edVerzZinsen->clear();
    BtVerbuchen->setEnabled(false);
}

// Loads and checks the invoice in the number field, then lets zielAuswerten() fill in the amounts.
// True only when the invoice can take a payment; a refusal after leeren() keeps m_nr at 0, so
// nothing can be booked on it.
bool TFZahlung::BtSuchenClick()
{
    lZahlungVerbucht->hide();
    if (tRechNr->text().trimmed().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie eine Rechnungs-/Gutschriftnummer an."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        leeren();
        return false;
    }
    bool ok = false;
    const int nr = tRechNr->text().trimmed().toInt(&ok);
    if (!ok) {
        mv::vcl::messageDlg(QStringLiteral("Die angegebene Rechnungs-/Gutschriftnummer enthält ungültige Zeichen.\r\n")
                                + QStringLiteral("'%1' ist kein gültiger Integerwert").arg(tRechNr->text()),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        leeren();
        return false;
    }
    if (nr <= 0)
        return false;
    // The previous invoice is dropped before the new one is read. If one of the following checks
    // refuses the number, the old invoice would otherwise stay bookable under the new number.
    leeren();
    QVariant art;
    // Without the data module `art` stays invalid and the number is reported as not present. A
    // failed read shows its own error first and then ends in the same message.
    if (_dataGlobal) {
        const TErgebnis<QVariant> gelesen = _dataGlobal->_Wert_Lesen(
            QStringLiteral("select RECHGUTKZ from RECHKOPF where RECHNR = :NR"), QVariant(), {{QStringLiteral("NR"), nr}});
        _Ergebnis_Zeigen(gelesen);
        art = gelesen.wertOder(QVariant());
    }
    // From here on `art` holds a value, which is possible only when _dataGlobal exists; the reads
    // below rely on that and do not test the pointer again.
    if (!art.isValid() || art.isNull()) {
        mv::vcl::messageDlg(QStringLiteral("Rechnungs-/Gutschriftnummer ist nicht vorhanden."), mv::vcl::MsgType::Warning,
                            mv::vcl::mbOK);
        tRechNr->setFocus();
        return false;
    }
    // The kind is set before the amounts are filled in, because the sign rule, the interest and
    // the proposal all branch on it.
    m_gutschrift = art.toString() == QLatin1String("G");
    lbl_RechNr->setText(m_gutschrift ? QStringLiteral("Gutschriftnummer") : QStringLiteral("Rechnungsnummer"));
    lbl_RechNr->setStyleSheet(m_gutschrift ? QStringLiteral("background-color: yellow;") : QString());
    btKundenFenster->setText(m_gutschrift ? QStringLiteral("In Gutschrift") : QStringLiteral("In Rechnung"));
    const QVariantMap kopf = [&] {
        QVariantMap k;
        for (const char* f : {"STORNO", "KUNDENNR", "NAME", "PLZ_ORT", "GESAMT", "DRUCKDATUM"})
        {
            // One select for each column. The column name cannot be bound as a parameter and is
            // inserted from the fixed list above; the number is bound. A failed read is shown and
            // leaves that entry as an invalid value.
            const TErgebnis<QVariant> wert = _dataGlobal->_Wert_Lesen(
                QStringLiteral("select %1 from RECHKOPF where RECHNR = :NR").arg(QLatin1String(f)), QVariant(),
                {{QStringLiteral("NR"), nr}});
            _Ergebnis_Zeigen(wert);
            k.insert(QLatin1String(f), wert.wertOder(QVariant()));
        }
        return k;
    }();
    // Refused while m_nr is still 0, so the heading may already have changed but "Verbuchen" stays
    // disabled.
    if (art.toString() == QLatin1String("P")) {
        mv::vcl::messageDlg(QStringLiteral("Achtung: Proforma-Rechnungen dürfen keine\r\nZahlungseingänge zugeordnet werden.\r\n"
                                           "Der Vorgang wird abgebrochen."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        tRechNr->setFocus();
        return false;
    }
    if (kopf.value(QStringLiteral("STORNO")).toString() == QLatin1String("J")) {
        mv::vcl::messageDlg(QStringLiteral("Achtung: Stornierten Rechnungen dürfen keine\r\nZahlungseingänge zugeordnet "
                                           "werden.\r\nDer Vorgang wird abgebrochen."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        tRechNr->setFocus();
        return false;
    }
    // Only a notice: a document without a print date can still take a payment, and loading goes
    // on.
    if (kopf.value(QStringLiteral("DRUCKDATUM")).isNull())
        mv::vcl::messageDlg(QStringLiteral("Achtung: ") + (m_gutschrift ? QStringLiteral("Gutschrift") : QStringLiteral("Rechnung"))
                                + QStringLiteral(" ist noch nicht verbucht."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    // Set only after the last refusal, and before zielAuswerten(), which asks for the proposal by
    // this number and whose amount text enables "Verbuchen" only with m_nr above 0.
    m_nr = nr;
    lbl_Rechnung->setText(QStringLiteral("Kundennummer ") + kopf.value(QStringLiteral("KUNDENNR")).toString()
                          + QStringLiteral("  ") + kopf.value(QStringLiteral("NAME")).toString() + QStringLiteral("  ")
                          + kopf.value(QStringLiteral("PLZ_ORT")).toString() + QStringLiteral("  Gesamtbetrag ")
                          + zahl(kopf.value(QStringLiteral("GESAMT")).toDouble()));
    zielAuswerten();
    tZahlungsbetrag->setFocus();
    // The proposed amount is selected, so typing replaces it and Enter accepts it.
    tZahlungsbetrag->selectAll();
    return true;
}

// Fetches the proposal for the loaded invoice at the booking date into m_v and shows it. Runs
// after loading and after a date change; the booking later takes the open amount and discount days
// from this same m_v.
void TFZahlung::zielAuswerten()
{
    const TErgebnis<> vorschlag = _DataRechnung()->_Zahlung_Vorschlag(m_nr, edDatum->date(), m_v);
    _Ergebnis_Zeigen(vorschlag, QStringLiteral("TFZahlung.BtSuchenClick()"));
    double z = 0, s = 0;
    // without a proposal the sums paid could not be read either
    if (vorschlag)
        _Ergebnis_Zeigen(_DataRechnung()->_Rechnung_Ist_Erledigt(m_nr, z, s),
                         QStringLiteral("T_dataRechnung._Rechnung_Ist_Erledigt()"));
    tZahlung->setText(QStringLiteral("Bisherige Zahlung ") + zahl(z + s));
    lbl_Offen->setText(QStringLiteral("Offene Summe ") + zahl(m_v.Offen));
    // A step without a valid target date does not exist in this payment term; its line stays
    // empty. The same holds for the second step and the net date.
    lbl_Skonto1->setText(m_v.ZielSk1.isValid() ? QStringLiteral("%1 %  Ziel %2  Verzugstage %3  erwartete Zahlung %4")
                                                     .arg(m_v.SkontoProzent1)
                                                     .arg(m_v.ZielSk1.toString(QStringLiteral("dd.MM.yyyy")))
                                                     .arg(m_v.DiffTageSk1)
                                                     .arg(zahl(m_v.ErwartetSk1))
                                               : QString());
    lbl_Skonto2->setText(m_v.ZielSk2.isValid() ? QStringLiteral("%1 %  Ziel %2  Verzugstage %3  erwartete Zahlung %4")
                                                     .arg(m_v.SkontoProzent2)
                                                     .arg(m_v.ZielSk2.toString(QStringLiteral("dd.MM.yyyy")))
                                                     .arg(m_v.DiffTageSk2)
                                                     .arg(zahl(m_v.ErwartetSk2))
                                               : QString());
    lbl_Netto->setText(zahl(m_v.Offen) + (m_v.ZielNetto.isValid()
                                               ? QStringLiteral("  Netto-Zieldatum ")
                                                     + m_v.ZielNetto.toString(QStringLiteral("dd.MM.yyyy"))
                                               : QString()));
    // A credit note is proposed with its whole open amount, no late days and no interest. With
    // m_gutschrift set, the signals of the amount and the days fill in no interest, so the field
    // stays empty.
    if (m_gutschrift) {
        rbKeinSkonto->setChecked(true);
        tZahlungsbetrag->setText(zahl(m_v.Offen));
        edSpinVerzTage->setValue(0);
        edVerzZinsen->clear();
        return;
    }
    edSpinVerzTage->setValue(m_v.Verzugstage);
    // Selecting the step writes the amount, and its textChanged enables "Verbuchen" and computes
    // the interest. The late days are set before that, so this computation already uses them.
    stufeWaehlen(m_v.Skontostufe);
}

// Sets the radio button and the amount together, for a click as well as for the proposal; any
// value other than 1 or 2 means no discount. setChecked() emits no clicked signal, so the handlers
// of the buttons do not call this again. With 119,00 open and 2 % in step 1 the amount is 116,62.
void TFZahlung::stufeWaehlen(int stufe)
{
    (stufe == 1 ? rbSkonto1 : stufe == 2 ? rbSkonto2 : rbKeinSkonto)->setChecked(true);
    const double b = stufe == 1 ? m_v.ErwartetSk1 : stufe == 2 ? m_v.ErwartetSk2 : m_v.Offen;
    tZahlungsbetrag->setText(zahl(b));
}

void TFZahlung::zinsenRechnen()
{
    if (m_gutschrift)
        return;
    // Without the data module the rate counts as 0. Each change of amount or days computes anew
    // and overwrites interest typed by hand, so such a correction must be the last entry before
    // booking.
    const double z = _Verzugszinsen(edSpinVerzTage->value(), m_v.Offen, _dataGlobal ? _dataGlobal->VERZUGSZINSEN : 0);
    edVerzZinsen->setText(mv::text::formatFloat(QStringLiteral("0.00"), z));
}

// Checks the entry, asks about a difference, writes the payment and reloads the invoice. False
// when the entry is refused, a question is cancelled or the write fails; the typed values then
// stay for another attempt.
bool TFZahlung::_Zahlung_Verbuchen()
{
    if (tZahlungsbetrag->text().trimmed().isEmpty())
        return false;
    const double b = betrag();
    // Catches unreadable text as well, since betrag() returns 0 for it.
    if (b == 0) {
        mv::vcl::messageDlg(QStringLiteral("Zahlung kann nicht verbucht werden:\r\nZahlungsbetrag ist 0."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    if (m_nr <= 0) {
        mv::vcl::messageDlg(QStringLiteral("Zahlung kann nicht verbucht werden:\r\nRechnung fehlt."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    // Rounded to cents, because the comparisons with 0 below are exact. 119 - 116.62 is not
    // exactly 2.38 in binary, and a tiny remainder on a fully paid invoice would raise a question
    // about 0,00.
    const double rest = _Runden_Kaufmaennisch(2, m_v.Offen - b);
    double skonto = 0;
    int stufe = rbSkonto1->isChecked() ? 1 : rbSkonto2->isChecked() ? 2 : 0;
    if (m_gutschrift) {
        // Amounts of a credit note are negative, so a rest below 0 means that part is still to be
        // paid out: open -50,00 and paid -30,00 leave -20,00. OK books a part payment, anything
        // else books nothing.
        if (rest < 0
            && mv::vcl::messageDlg(QStringLiteral("Es besteht eine Differenz zwischen Gutschriftsbetrag und Zahlungsbetrag: ")
                                       + zahl(rest)
                                       + QStringLiteral("\nDer Zahlungsbetrag wird als Teilzahlung verbucht. "),
                                   mv::vcl::MsgType::Confirmation, mv::vcl::mbOKCancel)
                   != mv::vcl::mrOk)
            return false;
    } else if (rest > 0) {
        // A rest above 0 means that less than the open amount comes in; an exact or higher payment
        // needs no question. Without a discount step it can only be a part payment.
        if (stufe == 0) {
            if (mv::vcl::messageDlg(QStringLiteral("Es besteht eine Differenz zwischen Rechnungsbetrag und Zahlungsbetrag: ")
                                        + zahl(rest)
                                        + QStringLiteral("\nDa keine Skontobedingung zutrifft, wird der Zahlungsbetrag als "
                                                         "Teilzahlung verbucht. "),
                                    mv::vcl::MsgType::Confirmation, mv::vcl::mbOKCancel)
                != mv::vcl::mrOk)
                return false;
        } else {
            // Yes grants the whole rest as discount, not a percentage computed again: 116,62 on
            // 119,00 gives 2,38. No books a part payment with no discount and leaves the rest
            // open; Cancel books nothing.
            const int a = mv::vcl::messageDlg(QStringLiteral("Soll der Restbetrag von ") + zahl(rest)
                                                  + QStringLiteral(" als Skonto verbucht werden?"),
                                              mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNoCancel);
            if (a == mv::vcl::mrCancel)
                return false;
            if (a == mv::vcl::mrYes)
                skonto = rest;
            else
                stufe = 0;
        }
    }
    TZahlungBuchung buchung;
    buchung.RechNr = m_nr;
    buchung.Datum = edDatum->date();
    buchung.Zahlbetrag = b;
    buchung.Skontobetrag = skonto;
    buchung.Verzugstage = edSpinVerzTage->value();
    // The interest is taken as it stands in the field, so a corrected value is what gets booked;
    // unreadable text counts as 0. A credit note gets a null value instead of 0.
    buchung.Verzugszinsen = m_gutschrift ? QVariant() : QVariant(mv::text::strToFloatDef(edVerzZinsen->text().trimmed(), 0));
    if (skonto != 0) {
        // Late days of the discount are recorded only when one is granted, and never below 0: a
        // payment 8 days before the discount date (-8) gives 0, one 3 days after it gives 3.
        const int diff = stufe == 1 ? m_v.DiffTageSk1 : stufe == 2 ? m_v.DiffTageSk2 : 0;
        buchung.Skontoverzugstage = diff > 0 ? diff : 0;
    }
    if (!_Ergebnis_Zeigen(_DataRechnung()->_Zahlung_Verbuchen(buchung), QStringLiteral("TFZahlung._Zahlung_Verbuchen()")))
        return false;
    // Counts only after a successful write, and only the money received: the granted discount is
    // not part of the total.
    m_summe += b;
    tSummeZahlungen->setText(zahl(m_summe));
    const int nr = m_nr;
    // The number field may have been edited since loading. It is set back to the booked invoice,
    // so that the reload shows that one with its new open amount.
    tRechNr->setText(QString::number(nr));
    BtSuchenClick();
    // Must come after the reload, because BtSuchenClick() hides this notice first.
    lZahlungVerbucht->show();
    return true;
}

/*
 * Runs the modal form in which one time record is typed in or corrected. FormCreate fills the time
 * kinds, and doShow starts the load that ends in Kopf_Laden, which prefills a new record from
 * Vorgaben or copies a stored one into the controls. Satz turns the controls back into a record,
 * and Action_OkExecute leads through Speichern to Kopf_Speichern, which has the service check and
 * store it. m_zeitNr decides between new and stored, and m_lieferschein travels along without a
 * control. Vorgaben and SetZeitNr must be called before the form is shown.
 */
#include "shopfloor/zeiterfassung/zeiterfassungbearbeiten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/aenderungsdienst.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularstarter.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "shopfloor/daten/terminaldienst.h"
#include "partners/daten/kostenstellenwahl.h"
#include "partners/daten/personalwahl.h"

using fensterbau::benannt;

namespace {

// Stands for "no date", since a QDateTimeEdit has no empty state of its own. wert turns it back
// into an invalid QDateTime, so a real entry of 01.01.1900 00:00 counts as empty too.
const QDateTime kLeer(QDate(1900, 1, 1), QTime(0, 0));

QDateTimeEdit* zeitfeld(QWidget* eltern, const char* name)
{
    auto* d = benannt(new QDateTimeEdit(eltern), name);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy hh:mm"));
    d->setMinimumDateTime(kLeer);
    // The special text replaces the date while the field stands at its minimum, which is why kLeer
    // is both minimum and start value. It is a space because Qt takes an empty text as no special
    // text and would show the 1900 date.
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDateTime(kLeer);
    return d;
}

QDateTime wert(const QDateTimeEdit* d)
{
    return d->dateTime() == kLeer ? QDateTime() : d->dateTime();
}

double zahl(const QLineEdit* e)
{
    double d = 0;
    mv::text::tryStrToFloat(e->text().trimmed(), d);
    return d;
}

// Just 0 is told apart: it gives a whole number, as Kopf_Laden wants for the times. Any other
// value gives two decimals, so 1 or 3 would as well.
QString zahlText(double d, int stellen)
{
    return mv::text::formatFloat(stellen == 0 ? QStringLiteral("0") : QStringLiteral("0.00"), d);
}

const char* kRoutine = "TZeiterfassungBearbeiten.Action_OkExecute()";

} // namespace

TZeiterfassungBearbeiten::TZeiterfassungBearbeiten(QWidget* owner)
    : TFSatzfenster(owner), m_dienst(new TZeitenDienst(this))
{
    Satz_Eigener_Kopf("TZeiterfassungBearbeiten", "Zeit bearbeiten", "ZEIT", "ZEITNR");
    Speicherknoepfe_Aus();
    // a modal dialog, not a child of the main window
    setFormStyle(mv::vcl::FormStyle::Normal);
    zDesignCategoryName = QStringLiteral("STANDARD");
    resize(620, 640);
    ip_Kopf->SetTitle(QStringLiteral("Neue Zeitnummer"));
    ip_Kopf->SetCaption(QStringLiteral("Hier können sie den neuen Zeiteintrag erstellen bzw. einen existierenden "
                                       "bearbeiten."));
    ip_Kopf->setMinimumHeight(40);
    auto* felder = benannt(new QWidget(this), "pnl_Zeit");
    auto* v = new QVBoxLayout(felder);
    v->setContentsMargins(0, 0, 0, 0);
    auto* f = new QFormLayout;
    v->addLayout(f);
    // Puts up to three widgets side by side for one form row. The layout has no parent until
    // addRow takes it over; Qt then also moves its widgets to felder.
    const auto zeile = [&](QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : {a, b, c})
            if (w)
                h->addWidget(w);
        return h;
    };
    const auto edit = [this](const char* name) { return benannt(new QLineEdit(this), name); };
    const auto knopf = [this](const char* name) {
        auto* b = fensterbau::knopf(this, QLatin1String(name), QStringLiteral("..."));
        b->setMaximumWidth(30);
        return b;
    };
    AEdPersonalnummer = edit("AEdPersonalnummer");
    // "0" is the mark for no person: ActionListUpdate treats it like an empty field, and
    // Kopf_Laden writes it when the record names nobody.
    AEdPersonalnummer->setText(QStringLiteral("0"));
    AGBPersonalnummer = knopf("AGBPersonalnummer");
    LPersonal = benannt(new QLabel(QStringLiteral("Personalnummer"), this), "LPersonal");
    f->addRow(LPersonal, zeile(AEdPersonalnummer, AGBPersonalnummer));
    AEdAuftragsnummer = edit("AEdAuftragsnummer");
    AEdAuftragsposition = edit("AEdAuftragsposition");
    AGBAuftragsnummer = knopf("AGBAuftragsnummer");
    f->addRow(QStringLiteral("Auftragsnummer"), zeile(AEdAuftragsnummer, AEdAuftragsposition, AGBAuftragsnummer));
    AEdArtikelnummer = edit("AEdArtikelnummer");
    AGBArtikelnummer = knopf("AGBArtikelnummer");
    f->addRow(QStringLiteral("Artikelnummer"), zeile(AEdArtikelnummer, AGBArtikelnummer));
    DTPErfassungsdatum = zeitfeld(this, "DTPErfassungsdatum");
    f->addRow(QStringLiteral("Erfassungsdatum"), DTPErfassungsdatum);
    AEdKostenstellennummer = edit("AEdKostenstellennummer");
    AGBKostenstellenummer = knopf("AGBKostenstellenummer");
    f->addRow(QStringLiteral("Kostenstellennummer"), zeile(AEdKostenstellennummer, AGBKostenstellenummer));
    AEdRuestzeit = edit("AEdRuestzeit");
    f->addRow(QStringLiteral("Rüstzeit"), AEdRuestzeit);
    AEdRuestkosten = edit("AEdRuestkosten");
    f->addRow(QStringLiteral("Rüstkosten"), AEdRuestkosten);
    DTPFertigungVon = zeitfeld(this, "DTPFertigungVon");
    f->addRow(QStringLiteral("Fertigung von"), DTPFertigungVon);
    DTPFertigungBis = zeitfeld(this, "DTPFertigungBis");
    f->addRow(QStringLiteral("Fertigung bis"), DTPFertigungBis);
    AEdFertigungszeit = edit("AEdFertigungszeit");
    btn_FertZeitBerechnen = fensterbau::knopf(this, QStringLiteral("btn_FertZeitBerechnen"),
            QStringLiteral("berechnen"));
    f->addRow(QStringLiteral("Fertigungszeit"), zeile(AEdFertigungszeit, btn_FertZeitBerechnen));
    AEdFertigungskosten = edit("AEdFertigungskosten");
    f->addRow(QStringLiteral("Fertigungskosten"), AEdFertigungskosten);
    AEdFertigungsmenge = edit("AEdFertigungsmenge");
    f->addRow(QStringLiteral("Fertigungsmenge"), AEdFertigungsmenge);
    cbErledigt = benannt(new QCheckBox(QStringLiteral("Erledigt"), this), "cbErledigt");
    f->addRow(QString(), cbErledigt);
    AEdSollKostenstelle = edit("AEdSollKostenstelle");
    AGBSollKostenstelle = knopf("AGBSollKostenstelle");
    f->addRow(QStringLiteral("Soll-Kostenstelle"), zeile(AEdSollKostenstelle, AGBSollKostenstelle));
    AEdAusschussmenge = edit("AEdAusschussmenge");
    f->addRow(QStringLiteral("Ausschuss-Menge"), AEdAusschussmenge);
    AEdArbeitsgangnummer = edit("AEdArbeitsgangnummer");
    f->addRow(QStringLiteral("Arbeitsgangnummer"), AEdArbeitsgangnummer);
    AEdTeileID = edit("AEdTeileID");
    f->addRow(QStringLiteral("Teile-ID"), AEdTeileID);
    wCBAuftragsart = benannt(new QComboBox(this), "wCBAuftragsart");
    // The item data, not the shown text, is what Satz saves and Kopf_Laden searches for. The blank
    // entry has to stay at index 0, the fallback for unknown codes.
    wCBAuftragsart->addItem(QString(), QString());
    wCBAuftragsart->addItem(QStringLiteral("Fertigungsauftrag"), QStringLiteral("F"));
    wCBAuftragsart->addItem(QStringLiteral("Auftrag"), QStringLiteral("A"));
    wCBAuftragsart->addItem(QStringLiteral("Topsauftrag"), QStringLiteral("T"));
    f->addRow(QStringLiteral("Auftragsart"), wCBAuftragsart);
    wCBZeitart = benannt(new QComboBox(this), "wCBZeitart");
    LZeitart = benannt(new QLabel(QStringLiteral("Zeitart"), this), "LZeitart");
    f->addRow(LZeitart, wCBZeitart);
    mBemerkung = benannt(new QPlainTextEdit(this), "mBemerkung");
    f->addRow(QStringLiteral("Bemerkung"), mBemerkung);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    btOk = fensterbau::knopfInZeile(this, unten, "btOk", QStringLiteral("Speichern"));
    btAbbrechen = fensterbau::knopfInZeile(this, unten, "btAbbrechen", QStringLiteral("Abbrechen"));
    v->addLayout(unten);
    Kopf_Einsetzen(felder);
    // The cast relies on the base having a QVBoxLayout. setStretchFactor finds just a widget that
    // already sits in that layout, so Kopf_Einsetzen has to come first.
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(felder, 1);
    setDefaultButton(btOk);
    setCancelButton(btAbbrechen);

    // Connected once the controls exist: ActionListUpdate uses btOk, LPersonal and LZeitart, whose
    // pointers have no initial value in the class, so a signal during the building above would
    // reach an undefined pointer.
    connect(btOk, &QPushButton::clicked, this, [this] { Action_OkExecute(); });
    connect(btAbbrechen, &QPushButton::clicked, this, [this] {
        setModalResult(mv::vcl::mrCancel);
        close();
    });
    connect(btn_FertZeitBerechnen, &QPushButton::clicked, this, [this] { Action_FertZeitBerechnenExecute(); });
    // editingFinished comes when the user presses Return or leaves the field, not from setText or
    // setDateTime. A time computed from the dates therefore does not set off
    // AEdFertigungszeitExit, and an end set there does not recompute the time.
    connect(DTPFertigungVon, &QDateTimeEdit::editingFinished, this, [this] { Action_FertZeitBerechnenExecute(); });
    connect(DTPFertigungBis, &QDateTimeEdit::editingFinished, this, [this] { Action_FertZeitBerechnenExecute(); });
    connect(AEdFertigungszeit, &QLineEdit::editingFinished, this, [this] { AEdFertigungszeitExit(); });
    connect(AEdPersonalnummer, &QLineEdit::textChanged, this, [this] { ActionListUpdate(); });
    connect(wCBZeitart, &QComboBox::currentIndexChanged, this, [this] { ActionListUpdate(); });
    // the pickers
    connect(AGBPersonalnummer, &QPushButton::clicked, this, [this] {
        if (const auto p = _Mitarbeiter_Waehlen())
            AEdPersonalnummer->setText(QString::number(p->PersNr));
    });
    connect(AGBAuftragsnummer, &QPushButton::clicked, this, [this] {
        int nr = 0;
        if (!_Auftragsliste_Auswahl(nr, 0))
            return;
        AEdAuftragsnummer->setText(QString::number(nr));
    });
    connect(AGBArtikelnummer, &QPushButton::clicked, this, [this] {
        QString nr;
        if (_Artikelliste_Auswahl(nr))
            AEdArtikelnummer->setText(nr);
    });
    const auto kostenstelle = [](QLineEdit* ziel) {
        if (const auto k = _Kostenstelle_Waehlen())
            ziel->setText(QString::number(k->KostenstNr));
    };
    connect(AGBKostenstellenummer, &QPushButton::clicked, this,
            [kostenstelle, this] { kostenstelle(AEdKostenstellennummer); });
    connect(AGBSollKostenstelle, &QPushButton::clicked, this, [kostenstelle, this] { kostenstelle(AEdSollKostenstelle); });
}

TZeiterfassungBearbeiten::~TZeiterfassungBearbeiten() = default;

// Only remembers the values. Kopf_Laden puts order and position into their fields for a new
// record, and Satz adds the delivery note. For a stored record the first two are ignored and the
// third is replaced by the record's own.
void TZeiterfassungBearbeiten::Vorgaben(int AuftragNr, int AufPos, int LieferscheinNr)
{
    m_auftragNr = AuftragNr;
    m_aufPos = AufPos;
    m_lieferschein = LieferscheinNr;
}

void TZeiterfassungBearbeiten::FormCreate()
{
    // the operating states as time kinds, "Produktion" first chosen
    TTerminalDienst belegarten;
    const TErgebnis<QList<TBelegart>> arten = belegarten.Belegarten();
    // The blank entry carries 0, which ActionListUpdate takes as no time kind. If the operating
    // states cannot be read, it is the sole entry and saving is blocked.
    wCBZeitart->addItem(QString(), 0);
    if (arten)
        for (const TBelegart& b : *arten)
            wCBZeitart->addItem(b.Bezeichnung, b.Nummer);
    // findText gives -1 when the text is not there, and 0 is the blank entry, so a hit has to be
    // above 0. Otherwise the user must choose.
    const int produktion = wCBZeitart->findText(QStringLiteral("Produktion"));
    wCBZeitart->setCurrentIndex(produktion > 0 ? produktion : 0);
    ActionListUpdate();
    TFSatzfenster::FormCreate();
}

// An m_zeitNr of 0, or of -1 as it starts out, becomes an empty key, which Kopf_Laden takes as a
// new record.
void TZeiterfassungBearbeiten::doShow()
{
    // the time number the caller set
    Laden(m_zeitNr > 0 ? QString::number(m_zeitNr) : QString());
    TFSatzfenster::doShow();
}

// Settles m_zeitNr first, because the article lock, the title and the read depend on it. A key
// that is no number gives 0 from toInt and so also means a new record.
bool TZeiterfassungBearbeiten::Kopf_Laden(const QString& Schluessel)
{
    m_zeitNr = Schluessel.isEmpty() ? 0 : Schluessel.toInt();
    AEdArtikelnummer->setEnabled(m_zeitNr <= 0);
    AGBArtikelnummer->setEnabled(m_zeitNr <= 0);
    if (m_zeitNr <= 0) {
        ip_Kopf->SetTitle(QStringLiteral("Neue Zeitnummer"));
        DTPErfassungsdatum->setDateTime(QDateTime::currentDateTime());
        DTPFertigungVon->setDateTime(QDateTime::currentDateTime());
        AEdAuftragsnummer->setText(QString::number(m_auftragNr));
        AEdAuftragsposition->setText(QString::number(m_aufPos));
        return true;
    }
    ip_Kopf->SetTitle(QStringLiteral("Zeitnummer ") + QString::number(m_zeitNr));
    const TErgebnis<TZeitSatzDaten> r = m_dienst->Zeitsatz_Lesen(m_zeitNr);
    if (!_Ergebnis_Zeigen(r, QLatin1String(kRoutine)))
        return false;
    const TZeitSatzDaten& s = *r;
    m_lieferschein = s.LieferscheinNr;
    AEdPersonalnummer->setText(s.PersNr.isEmpty() ? QStringLiteral("0") : s.PersNr);
    AEdAuftragsnummer->setText(s.AuftragsNummer);
    AEdAuftragsposition->setText(s.AuftrPos);
    AEdArtikelnummer->setText(s.ArtikelNr);
    // setDateTime ignores an invalid value and would leave the old date standing, so a missing
    // date is written as kLeer. Start and end below follow the same rule.
    DTPErfassungsdatum->setDateTime(s.ErfassDat.isValid() ? s.ErfassDat : kLeer);
    AEdKostenstellennummer->setText(s.KostenSt);
    AEdRuestzeit->setText(zahlText(s.RuestZeit, 0));
    AEdRuestkosten->setText(zahlText(s.RuestKost, 2));
    DTPFertigungVon->setDateTime(s.FertigVon.isValid() ? s.FertigVon : kLeer);
    DTPFertigungBis->setDateTime(s.FertigBis.isValid() ? s.FertigBis : kLeer);
    AEdFertigungszeit->setText(zahlText(s.FertigZeit, 0));
    AEdFertigungskosten->setText(zahlText(s.FertigKost, 2));
    AEdFertigungsmenge->setText(zahlText(s.Menge, 2));
    cbErledigt->setChecked(s.Erledigt);
    AEdSollKostenstelle->setText(s.SollKostNr);
    AEdAusschussmenge->setText(zahlText(s.Ausschuss, 2));
    AEdArbeitsgangnummer->setText(s.KostresNr);
    AEdTeileID->setText(s.TeileID);
    // findData gives -1 for a code that is not in the list, and qMax turns that into the blank
    // entry. For the time kind this also blocks saving until one is chosen.
    wCBAuftragsart->setCurrentIndex(qMax(0, wCBAuftragsart->findData(s.AuftragArt)));
    wCBZeitart->setCurrentIndex(qMax(0, wCBZeitart->findData(s.ZeitArt)));
    mBemerkung->setPlainText(s.Bemerkung);
    ActionListUpdate();
    return true;
}

// Each condition colours its own label, and the button needs both. Action_OkExecute asks btOk for
// its state, so this is the actual rule for saving and not just a matter of looks.
void TZeiterfassungBearbeiten::ActionListUpdate()
{
    const QString person = AEdPersonalnummer->text().trimmed();
    const bool personDa = !person.isEmpty() && person != QLatin1String("0");
    const bool zeitartDa = wCBZeitart->currentData().toInt() > 0;
    btOk->setEnabled(personDa && zeitartDa);
    LPersonal->setStyleSheet(personDa ? QStringLiteral("color: black;") : QStringLiteral("color: red;"));
    LZeitart->setStyleSheet(zeitartDa ? QStringLiteral("color: black;") : QStringLiteral("color: red;"));
    btAbbrechen->setEnabled(true);
}

// The counterpart of Kopf_Laden: a field handled in one needs its line in the other, or saving a
// loaded record would change that field.
TZeitSatzDaten TZeiterfassungBearbeiten::Satz() const
{
    TZeitSatzDaten s;
    s.ZeitNr = qMax(0, m_zeitNr);
    s.PersNr = AEdPersonalnummer->text().trimmed();
    s.AuftragsNummer = AEdAuftragsnummer->text().trimmed();
    s.AuftrPos = AEdAuftragsposition->text().trimmed();
    s.ArtikelNr = AEdArtikelnummer->text().trimmed();
    s.ErfassDat = wert(DTPErfassungsdatum);
    s.KostenSt = AEdKostenstellennummer->text().trimmed();
    s.RuestZeit = zahl(AEdRuestzeit);
    s.RuestKost = zahl(AEdRuestkosten);
    s.FertigVon = wert(DTPFertigungVon);
    s.FertigBis = wert(DTPFertigungBis);
    s.FertigZeit = zahl(AEdFertigungszeit);
    s.FertigKost = zahl(AEdFertigungskosten);
    s.Menge = zahl(AEdFertigungsmenge);
    s.Erledigt = cbErledigt->isChecked();
    s.SollKostNr = AEdSollKostenstelle->text().trimmed();
    s.Ausschuss = zahl(AEdAusschussmenge);
    s.KostresNr = AEdArbeitsgangnummer->text().trimmed();
    s.TeileID = AEdTeileID->text().trimmed();
    s.AuftragArt = wCBAuftragsart->currentData().toString();
    s.ZeitArt = wCBZeitart->currentData().toInt();
    s.Bemerkung = mBemerkung->toPlainText();
    // No control shows the delivery note; it is passed back so that saving does not lose it.
    s.LieferscheinNr = m_lieferschein;
    return s;
}

// Fills the time from start and end and overwrites what was typed. If either date is blank, the
// user is told and the time stays as it is.
void TZeiterfassungBearbeiten::Action_FertZeitBerechnenExecute()
{
    const QDateTime von = wert(DTPFertigungVon);
    const QDateTime bis = wert(DTPFertigungBis);
    if (!von.isValid() || !bis.isValid()) {
        mv::vcl::messageDlg(QStringLiteral("Die Angabe 'Fertigung von' und/oder\r\n'Fertigung bis' fehlt. Bitte ergänzen."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    AEdFertigungszeit->setText(QString::number(TZeitenDienst::Minuten_Zwischen(von, bis)));
}

// The reverse of Action_FertZeitBerechnenExecute: a start of 08:00 and 90 typed give 90 * 60 =
// 5400 seconds and an end of 09:30. Without a start nothing happens, and a text that is no number
// is replaced by 0, which makes the end equal to the start.
void TZeiterfassungBearbeiten::AEdFertigungszeitExit()
{
    const QDateTime von = wert(DTPFertigungVon);
    if (!von.isValid())
        return;
    double minuten = 0;
    if (!mv::text::tryStrToFloat(AEdFertigungszeit->text().trimmed(), minuten)) {
        AEdFertigungszeit->setText(QStringLiteral("0"));
        minuten = 0;
    }
    const QDateTime ende = von.addSecs(qint64(minuten * 60));
    // An end that already fits brings no question. A blank end is invalid, so it differs from ende
    // and the user is asked.
    if (ende == wert(DTPFertigungBis))
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Soll Fertigung bis errechnet werden?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        == mv::vcl::mrYes)
        DTPFertigungBis->setDateTime(ende);
}

bool TZeiterfassungBearbeiten::Action_OkExecute()
{
    // Moving the focus makes the field being edited finish first, so that its handler can still
    // adjust the time or the end before Satz reads them.
    btOk->setFocus();
    ActionListUpdate();
    if (!btOk->isEnabled() || !Speichern())
        return false;
    setModalResult(mv::vcl::mrOk);
    close();
    return true;
}

// Three things can stop the save: the check itself fails, the check succeeds but returns findings,
// or the write fails. In each case Action_OkExecute leaves the dialog open with the typed values
// in place.
bool TZeiterfassungBearbeiten::Kopf_Speichern()
{
    const TZeitSatzDaten s = Satz();
    const TErgebnis<QStringList> pruefung = m_dienst->Zeitsatz_Pruefen(s);
    if (!_Ergebnis_Zeigen(pruefung, QLatin1String(kRoutine)))
        return false;
    if (!pruefung->isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("\r") + pruefung->join(QStringLiteral("\r")), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbOK);
        return false;
    }
    const TErgebnis<int> r = m_dienst->Zeitsatz_Speichern(s);
    if (!_Ergebnis_Zeigen(r, QLatin1String(kRoutine)))
        return false;
    // Replaces the 0 of a new record, so that a later save changes this record instead of adding
    // another, and the caller can read the number from ZeitNr().
    m_zeitNr = *r;
    Kopf_Gezeigt(QString::number(m_zeitNr));
    return true;
}

void TZeiterfassungBearbeiten::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    // m_dienst is this form's own instance, so comparing the pointer picks out the changes the
    // form itself caused.
    if (Aenderung.Absender == m_dienst)
        return;
    TFSatzfenster::Aenderung_Gemeldet(Aenderung);
}

void TZeiterfassungBearbeiten::keyDown(mv::vcl::KeyEventArgs& args)
{
    // Escape acts like btAbbrechen. handled is set and the base is not called, so the key is not
    // worked on a second time.
    if (args.key == Qt::Key_Escape) {
        setModalResult(mv::vcl::mrCancel);
        close();
        args.handled = true;
        return;
    }
    TFSatzfenster::keyDown(args);
}

// The load-carrier assignments: the list and the entry dialog.
#include "interfaces/edi/fenster/fediladungstraeger.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"
#include "interfaces/edi/daten/dmedi.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// the routine a failed store is reported under
const QString kSpeichern = QStringLiteral("TDM_EDI._LadungsTraeger_Speichern");

// The validator is a child of the edit and is destroyed with it. It limits typing to digits but
// also accepts an empty field, so callers test for emptiness themselves. Text put in with setText
// is not held back by it.
QLineEdit* ziffernFeld(QWidget* eltern, const char* name)
{
    auto* e = benannt(new QLineEdit(eltern), name);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

} // namespace

// Rebuilds the choice from scratch, so an earlier selection is lost and callers select again
// afterwards. Both the list's filter and the entry dialog use it. If reading fails, the error is
// shown and the entries added up to then remain.
void _Ladungstraeger_Auswahl_Fuellen(QComboBox* Auswahl)
{
    Auswahl->clear();
    // The value -1 means that no kind is chosen: Bedingungen adds no condition for it and
    // _Daten_Speichern refuses it. The entry goes in before the database is touched, so the box
    // has it even without _dataGlobal or after a failed read.
    Auswahl->addItem(QString(), -1);
    if (!_dataGlobal)
        return;
    // Declared outside the try block so that the transaction outlives the guard and the query
    // inside it, which are destroyed first even when an exception leaves the block.
    std::unique_ptr<mv::db::Transaction> t(datenzugriff::neueTransaktion(nullptr, QStringLiteral("ta_Ladungstraeger")));
    try {
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
        auto q = datenzugriff::abfrage(t.get(), QStringLiteral("select NUMMER, BEZEICHNUNG, LADUNGSTRAEGER_TYP from "
                                                               "PALETTENART order by BEZEICHNUNG"));
        // A row with NUMMER 12, BEZEICHNUNG "Gitterbox" and type "GB" reads "Gitterbox   [GB]" and
        // carries 12, the value that findData looks for later.
        for (q->open(); !q->eof(); q->next())
            Auswahl->addItem(q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString() + QStringLiteral("   [")
                                 + q->fieldByName(QStringLiteral("LADUNGSTRAEGER_TYP")).asString() + QLatin1Char(']'),
                             q->fieldByName(QStringLiteral("NUMMER")).asInteger());
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("_Ladungstraeger_Auswahl_Fuellen"),
                                    QStringLiteral("Problem beim Lesen der Ladungsträger.\r\n"), datenzugriff::fehlerText(e),
                                    &e);
    }
}

// --- the list -----------------------------------------------------------------------------------

TFEDI_LadungsraegerZuordnung::TFEDI_LadungsraegerZuordnung(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFEDI_LadungsraegerZuordnung"), QStringLiteral("Ladungsträgerzuordnung zu Artikel"),
                     QStringLiteral("Übersicht über die Zuordnungen der Ladungsträger zu Artikel / Kunden im "
                                    "EDI/VDA-Verfahren."));
    setObjectName(QStringLiteral("FEDI_LadungsraegerZuordnung"));
    setCaption(QStringLiteral("Ladungsträgerzuordnung - Artikel (EDI/VDA)"));
    resize(1200, 650);
    // The articles are joined left outer, but the fixed condition a.ARTIKELNR <> '' is not true
    // for NULL, so an assignment whose article is missing in ARTIKEL does not appear. Customer and
    // load-carrier kind may be missing; their columns are then empty. Bedingungen uses the aliases
    // p, a and k again, so a renamed alias must be changed there too.
    Abfrage_Setzen(QStringLiteral(
                       "select lt.NUMMER, lt.TEILEART, lt.TEILENR, lt.KUNDNR, lt.KDLIEFAD_NUMMER, lt.LIEFNR, "
                       "lt.PALETTENART_NUMMER, lt.FUELLMENGE, lt.BESCHREIBUNG, lt.VDA_PACKMITTEL_KUNDE, p.BEZEICHNUNG as "
                       "PALETTENART_BEZEICHNUNG, p.LADUNGSTRAEGER_TYP, a.ARTIKELNR as ARTIKEL_ARTIKELNR, a.ARTIKELBEZ as "
                       "ARTIKELBEZEICHNUNG, a.ARTIKELNR_FREMD, k.KUNDENNR as KUNDE_KUNDENNR, k.SUCHNAME as KUNDE_SUCHNAME, "
                       "k.NAME || ', ' || k.BEZEICHNUNG || ', ' || k.STRASSE || ', ' || k.LAND || ' ' || k.PLZ || ' ' || "
                       "k.ORT as KUNDE_ADRESSE from LADUNGSTRAEGER lt left outer join PALETTENART p on (p.NUMMER = "
                       "lt.PALETTENART_NUMMER) left outer join ARTIKEL a on (a.ARTIKELNR = lt.TEILENR) left outer join "
                       "KUNDEN k on (k.KUNDENNR = lt.KUNDNR)"),
                   QStringLiteral("lt.NUMMER > 0 and lt.SY_GELOESCHT = 'N' and lt.TEILEART = 'A' and a.ARTIKELNR <> ''"));
    Schluessel_Setzen(QStringLiteral("LADUNGSTRAEGER"), QStringLiteral("NUMMER"));
    // The list's own delete action is not offered; removing goes through btn_Entfernen and the EDI
    // data module.
    Aktion_Anbieten(Action_Loeschen, false);
    Spalte(QStringLiteral("TEILENR"), QStringLiteral("Artikel-Nr."));
    Spalte(QStringLiteral("ARTIKELBEZEICHNUNG"), QStringLiteral("Bezeichnung"), 24);
    Spalte(QStringLiteral("ARTIKELNR_FREMD"), QStringLiteral("Artikel-Nr. (Kunde)"));
    Spalte(QStringLiteral("PALETTENART_BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 20);
    Spalte(QStringLiteral("VDA_PACKMITTEL_KUNDE"), QStringLiteral("VDA Packmittel Nr."));
    Spalte(QStringLiteral("LADUNGSTRAEGER_TYP"), QStringLiteral("Typ"));
    Spalte(QStringLiteral("FUELLMENGE"), QStringLiteral("Füllmenge"));
    Spalte(QStringLiteral("BESCHREIBUNG"), QStringLiteral("Beschreibung"), 20);
    Spalte(QStringLiteral("KUNDNR"), QStringLiteral("Kunden-Nr."));
    Spalte(QStringLiteral("KUNDE_SUCHNAME"), QStringLiteral("Suchname"));
    Spalte(QStringLiteral("KUNDE_ADRESSE"), QStringLiteral("Adresse"), 30);
    Spalte_Oeffnet(QStringLiteral("TEILENR"), [](const QString& nr) { _Artikel_Oeffnen(nr, -1, -1); });
    Spalte_Oeffnet(QStringLiteral("KUNDNR"), [](const QString& nr) { _Kunde_Oeffnen_Text(nr); });
    Anzahl_Anzeigen(QStringLiteral("Zuordnungen [Anzahl: %1]"));

    ed_ArtikelNr = benannt(new QLineEdit(this), "ed_ArtikelNr");
    ed_ArtikelNr->setMaxLength(40);
    ed_KundenNr = ziffernFeld(this, "ed_KundenNr");
    cb_Ladungstraeger = benannt(new QComboBox(this), "cb_Ladungstraeger");
    // Filled in the constructor so that _Filter_Setzen, which searches the entries by number,
    // finds them when it is called on the new window.
    _Ladungstraeger_Auswahl_Fuellen(cb_Ladungstraeger);
    se_Max_Datensaetze = benannt(new QSpinBox(this), "se_Max_Datensaetze");
    // A new spin box with this range stands at 0, which Abfrage_Bilden takes as no limit.
    se_Max_Datensaetze->setRange(0, 1000000);
    Filterfeld(QStringLiteral("Artikelnummer"), ed_ArtikelNr);
    Filterfeld(QStringLiteral("Kundennummer"), ed_KundenNr);
    Filterfeld(QStringLiteral("Ladungsträger"), cb_Ladungstraeger);
    Filterfeld(QStringLiteral("max. Datensätze"), se_Max_Datensaetze);
    Zuruecksetzen_Anbieten();

    btn_Hinzufuegen = fensterbau::knopf(this, "btn_Hinzufuegen", QStringLiteral("Hinzufügen"));
    btn_Bearbeiten = fensterbau::knopf(this, "btn_Bearbeiten", QStringLiteral("Bearbeiten"));
    btn_Entfernen = fensterbau::knopf(this, "btn_Entfernen", QStringLiteral("Entfernen"));
    // Counting the position up from 0 puts the three buttons in this order at the front of the
    // button row, ahead of widgets already in it.
    int i = 0;
    for (QPushButton* b : {btn_Hinzufuegen, btn_Bearbeiten, btn_Entfernen})
        Knopfleiste()->insertWidget(i++, b);
    connect(btn_Hinzufuegen, &QPushButton::clicked, this, [this] { Hinzufuegen(); });
    connect(btn_Bearbeiten, &QPushButton::clicked, this, [this] { Bearbeiten(); });
    connect(btn_Entfernen, &QPushButton::clicked, this, [this] { Entfernen(); });
    grd_Liste->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { mv::vcl::guarded([this] { Bearbeiten(); }); };
}

// A kind of -1 leaves the selection as it is, while article and customer are overwritten even by
// empty text. ("4711", "", -1) fills the article field and loads the list; ("", "", -1) empties
// both fields and loads nothing.
void TFEDI_LadungsraegerZuordnung::_Filter_Setzen(const QString& ArtikelNr, const QString& KundenNr, int PalettenartNr)
{
    ed_ArtikelNr->setText(ArtikelNr.trimmed());
    ed_KundenNr->setText(KundenNr.trimmed());
    // findData gives -1 for an unknown number. qMax turns that into 0, the empty entry, so the
    // list then loads without a condition on the kind.
    if (PalettenartNr >= 0)
        cb_Ladungstraeger->setCurrentIndex(qMax(0, cb_Ladungstraeger->findData(PalettenartNr)));
    if (!ArtikelNr.trimmed().isEmpty() || !KundenNr.trimmed().isEmpty() || PalettenartNr >= 0)
        Aktualisieren();
}

// Turns the filter fields into SQL conditions with named parameters, so the typed text goes in as
// a value and not as SQL. An empty field adds nothing. The name after the colon must equal the key
// put into Werte.
void TFEDI_LadungsraegerZuordnung::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    const QString artikel = ed_ArtikelNr->text().trimmed();
    const QString kunde = ed_KundenNr->text().trimmed();
    const int art = cb_Ladungstraeger->currentData().toInt();
    if (!artikel.isEmpty()) {
        Sql << QStringLiteral("a.ARTIKELNR = :artikelnr");
        Werte.insert(QStringLiteral("artikelnr"), artikel);
    }
    // The comparison is with the joined customer, so an assignment without a matching row in
    // KUNDEN drops out as soon as a customer number is given.
    if (!kunde.isEmpty()) {
        Sql << QStringLiteral("k.KUNDENNR = :kundennr");
        Werte.insert(QStringLiteral("kundennr"), kunde);
    }
    if (art >= 0) {
        Sql << QStringLiteral("p.NUMMER = :palettenart_nummer");
        Werte.insert(QStringLiteral("palettenart_nummer"), art);
    }
}

bool TFEDI_LadungsraegerZuordnung::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // The base class has to build the statement before it can be changed. The replacement below
    // overwrites the first six characters and so relies on the text starting with "select": with
    // 500, "select lt.NUMMER, ..." becomes "select first(500) lt.NUMMER, ...".
    if (!TFListenfenster::Abfrage_Bilden(Sql, Werte))
        return false;
    // at most so many rows (0: all)
    if (se_Max_Datensaetze->value() > 0)
        Sql.replace(0, 6, QStringLiteral("select first(%1)").arg(se_Max_Datensaetze->value()));
    return true;
}

// Puts the kind back to the entry with the value -1. Index -1 would not do: without an entry the
// data reads as 0, and Bedingungen would then filter on kind number 0.
void TFEDI_LadungsraegerZuordnung::Filter_Geleert()
{
    cb_Ladungstraeger->setCurrentIndex(0);
}

// Runs the dialog for Hinzufuegen (mode 0) and Bearbeiten (mode 1). Modus only turns away values
// above 1; whether the dialog starts empty or loads a record depends on Nummer. The caller's
// Nummer changes only after OK.
bool TFEDI_LadungsraegerZuordnung::erfassen(int Modus, int& Nummer)
{
    if (Modus > 1)
        return false;
    std::unique_ptr<mv::vcl::Form> f(Formularregister().erzeugen(QStringLiteral("TFEDI_LadungsraegerZuordnung_IU"), this));
    // The cast gives null both when the register returns no form and when it returns one of
    // another class; either way no dialog is shown.
    auto* d = qobject_cast<TFEDI_LadungsraegerZuordnung_IU*>(f.get());
    if (!d)
        return false;
    d->Nummer = Nummer;
    if (d->showModal() != mv::vcl::mrOk)
        return false;
    // The number has to be copied here, because f deletes the dialog when the method ends.
    Nummer = d->Nummer;
    return true;
}

void TFEDI_LadungsraegerZuordnung::Hinzufuegen()
{
    int nr = -1;
    if (!erfassen(0, nr))
        return;
    Aktualisieren();
    // The reload has to come first: the new row is not in the grid before it, and Locate could not
    // move to it.
    grd_Liste->Locate(QStringLiteral("NUMMER"), QString::number(nr));
}

// Also the target of a double click in the grid. A key that is not a number converts to 0 and ends
// the method, in line with the list's own condition lt.NUMMER > 0.
void TFEDI_LadungsraegerZuordnung::Bearbeiten()
{
    if (grd_Liste->Count() == 0)
        return;
    int nr = Aktueller_Schluessel().toInt();
    if (nr <= 0 || !erfassen(1, nr))
        return;
    Aktualisieren();
    grd_Liste->Locate(QStringLiteral("NUMMER"), QString::number(nr));
}

void TFEDI_LadungsraegerZuordnung::Entfernen()
{
    if (grd_Liste->Count() == 0)
        return;
    int nr = Aktueller_Schluessel().toInt();
    // The number is tested before the question, so nobody is asked about a row without a valid
    // key. Any answer other than Yes leaves the assignment alone.
    if (nr <= 0
        || mv::vcl::messageDlg(QStringLiteral("Möchten Sie die ausgewählte Ladungsträgerzuordnung löschen?"),
                               mv::vcl::MsgType::Warning, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    // The same service method as in _Daten_Speichern, here with only the number filled in and 1 as
    // the last argument, where saving passes 0.
    _Ergebnis_Zeigen(_Dienst_Der_Anwendung(DM_EDI)._LadungsTraeger_Speichern(QString(), QString(), QString(), QString(), QString(), nr, 0, 0, 1),
                     kSpeichern);
}

// --- the entry dialog ---------------------------------------------------------------------------

TFEDI_LadungsraegerZuordnung_IU::TFEDI_LadungsraegerZuordnung_IU(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FEDI_LadungsraegerZuordnung_IU"));
    setClassName(QStringLiteral("TFEDI_LadungsraegerZuordnung_IU"));
    const QString titel = QStringLiteral("Erfassung / Zuordnung Ladungsträger <-> Füllmenge");
    setCaption(titel);
    setPosition(mv::vcl::FormPosition::OwnerFormCenter);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, titel,
                                  QStringLiteral("Erfassen oder Ändern Sie hier die Zuordnungen von Artikel zu "
                                                 "Ladensträger unter Angabe von Kunde und Füllmenge."),
                                  50));
    auto* f = new QFormLayout;
    ed_ArtikelNr = benannt(new QLineEdit(this), "ed_ArtikelNr");
    ed_ArtikelNr->setMaxLength(40);
    lbl_Bezeichnung = benannt(new QLabel(this), "lbl_Bezeichnung");
    lbl_ArtikelNr_Fremd = benannt(new QLabel(this), "lbl_ArtikelNr_Fremd");
    ed_KundenNr = ziffernFeld(this, "ed_KundenNr");
    lbl_Kunde = benannt(new QLabel(this), "lbl_Kunde");
    cb_Alle_Kunden = benannt(new QCheckBox(QStringLiteral("Ja"), this), "cb_Alle_Kunden");
    // Ticked at the start, so a new assignment can be saved without a customer number.
    // _Daten_Speichern insists on one only when this box is cleared and the field is empty.
    cb_Alle_Kunden->setChecked(true);
    cb_Ladungstraeger = benannt(new QComboBox(this), "cb_Ladungstraeger");
    ed_Fuellmenge = ziffernFeld(this, "ed_Fuellmenge");
    ed_VDA_Packmittel = benannt(new QLineEdit(this), "ed_VDA_Packmittel");
    mem_Beschreibung = benannt(new QPlainTextEdit(this), "mem_Beschreibung");
    mem_Beschreibung->setMaximumHeight(80);
    f->addRow(QStringLiteral("Artikelnummer"), ed_ArtikelNr);
    f->addRow(QStringLiteral("Bezeichnung:"), lbl_Bezeichnung);
    f->addRow(QStringLiteral("Artikelnummer Fremd"), lbl_ArtikelNr_Fremd);
    f->addRow(QStringLiteral("Kundennummer"), ed_KundenNr);
    f->addRow(QStringLiteral("Kunde"), lbl_Kunde);
    f->addRow(QStringLiteral("Zuordnung für alle Kunden"), cb_Alle_Kunden);
    f->addRow(QStringLiteral("Ladungsträger"), cb_Ladungstraeger);
    f->addRow(QStringLiteral("Füllmenge"), ed_Fuellmenge);
    f->addRow(QStringLiteral("VDA Packmittel Nr. "), ed_VDA_Packmittel);
    f->addRow(QStringLiteral("Beschreibung"), mem_Beschreibung);
    v->addLayout(f);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    btn_Speichern = fensterbau::knopfInZeile(this, unten, "btn_Speichern", QStringLiteral("Speichern"));
    btn_Abbrechen = fensterbau::knopfInZeile(this, unten, "btn_Abbrechen", QStringLiteral("Abbrechen"));
    v->addLayout(unten);
    setCancelButton(btn_Abbrechen);
    // The shortcut presses the button instead of calling the save, so that checks, save and
    // closing run through the one handler below.
    auto* strgS = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this);
    connect(strgS, &QShortcut::activated, btn_Speichern, &QPushButton::click);
    // mrOk is set only after a successful save, since erfassen takes it as the sign to read the
    // number back and let the list reload. After a failed check or save the dialog stays open with
    // its entries.
    connect(btn_Speichern, &QPushButton::clicked, this, [this] {
        if (_Daten_Speichern()) {
            setModalResult(mv::vcl::mrOk);
            close();
        }
    });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        setModalResult(mv::vcl::mrCancel);
        close();
    });
}

// Nummer must be set before the dialog is shown, as erfassen does. With -1, or with a number that
// finds no record, the fields stay as the constructor left them. A failed read is reported, but
// the dialog still opens.
void TFEDI_LadungsraegerZuordnung_IU::doShow()
{
    // Has to run before the record is read: filling clears the box and would throw away the kind
    // selected below.
    _Ladungstraeger_Auswahl_Fuellen(cb_Ladungstraeger);
    if (Nummer >= 0 && _dataGlobal) {
        std::unique_ptr<mv::db::Transaction> t(datenzugriff::neueTransaktion(nullptr, QStringLiteral("ta_Erfassung")));
        try {
            TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
            auto q = datenzugriff::abfrage(
                t.get(),
                QStringLiteral("select lt.TEILENR, lt.KUNDNR, lt.PALETTENART_NUMMER, lt.FUELLMENGE, lt.BESCHREIBUNG, "
                               "lt.VDA_PACKMITTEL_KUNDE, a.ARTIKELBEZ, a.ARTIKELNR_FREMD, k.SUCHNAME || ': ' || k.NAME "
                               "|| ', ' || k.BEZEICHNUNG || ', ' || k.STRASSE || ', ' || k.LAND || ' ' || k.PLZ || ' ' "
                               "|| k.ORT as KUNDE_ADRESSE from LADUNGSTRAEGER lt left outer join ARTIKEL a on "
                               "(a.ARTIKELNR = lt.TEILENR) left outer join KUNDEN k on (k.KUNDENNR = lt.KUNDNR) where "
                               "lt.NUMMER > 0 and lt.NUMMER = :nummer"),
                {{QStringLiteral("nummer"), Nummer}});
            q->open();
            if (!q->eof()) {
                const auto t_ = [&q](const char* n) { return q->fieldByName(QLatin1String(n)).asString(); };
                ed_ArtikelNr->setText(t_("TEILENR"));
                lbl_Bezeichnung->setText(t_("ARTIKELBEZ"));
                lbl_ArtikelNr_Fremd->setText(t_("ARTIKELNR_FREMD"));
                // all customers are stored as "0"
                ed_KundenNr->setText(t_("KUNDNR").trimmed() == QLatin1String("0") ? QString() : t_("KUNDNR").trimmed());
                lbl_Kunde->setText(t_("KUNDE_ADRESSE"));
                // A stored kind that is no longer in PALETTENART falls back to the empty entry,
                // and saving then asks for a new choice.
                cb_Ladungstraeger->setCurrentIndex(
                    qMax(0, cb_Ladungstraeger->findData(q->fieldByName(QStringLiteral("PALETTENART_NUMMER")).asInteger())));
                ed_Fuellmenge->setText(QString::number(q->fieldByName(QStringLiteral("FUELLMENGE")).asInteger()));
                mem_Beschreibung->setPlainText(t_("BESCHREIBUNG"));
                ed_VDA_Packmittel->setText(t_("VDA_PACKMITTEL_KUNDE"));
            }
            q->close();
            ta.festschreiben();
        } catch (const std::exception& e) {
            _Fehlermeldung(QStringLiteral("TFEDI_LadungsraegerZuordnung_IU.FormShow"),
                                        QStringLiteral("Problem beim Lesen der Ladungsträgerzuordnung.\r\n"),
                                        datenzugriff::fehlerText(e), &e);
        }
    }
    TFQuorForm_MV::doShow();
}

bool TFEDI_LadungsraegerZuordnung_IU::_Daten_Speichern()
{
    // Trimming comes before the checks so that a field holding only spaces counts as empty. The
    // trimmed text is written back, so it is also what the user sees when a check fails.
    for (QLineEdit* e : {ed_ArtikelNr, ed_KundenNr, ed_Fuellmenge, ed_VDA_Packmittel})
        e->setText(e->text().trimmed());
    // Only the first 22 characters are kept, and the field shows the shortened number.
    ed_VDA_Packmittel->setText(ed_VDA_Packmittel->text().left(22));
    // The result is false in every case, so a check can show its message and leave the save in one
    // return statement. The checks stop at the first gap, which gives the user one message at a
    // time.
    const auto fehlt = [](QWidget* feld, const QString& text) {
        feld->setFocus();
        mv::vcl::messageDlg(text, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    };
    if (ed_ArtikelNr->text().isEmpty())
        return fehlt(ed_ArtikelNr, QStringLiteral("Bitte geben Sie eine Artikelnummer an."));
    if (ed_KundenNr->text().isEmpty() && !cb_Alle_Kunden->isChecked())
        return fehlt(ed_KundenNr, QStringLiteral("Bitte geben Sie eine Kundennummer an."));
    if (cb_Ladungstraeger->currentData().toInt() < 0)
        return fehlt(cb_Ladungstraeger, QStringLiteral("Bitte wählen  Sie einen Ladungsträger aus."));
    if (ed_Fuellmenge->text().isEmpty())
        return fehlt(ed_Fuellmenge, QStringLiteral("Bitte geben Sie eine Füllmenge an."));
    if (ed_VDA_Packmittel->text().isEmpty())
        return fehlt(ed_VDA_Packmittel, QStringLiteral("Bitte geben Sie eine VDA Packmittel Nr. an."));
    // The leading "A" is the value that the list's condition lt.TEILEART = 'A' asks for. Nummer is
    // -1 for a new assignment.
    return _Ergebnis_Zeigen(_Dienst_Der_Anwendung(DM_EDI)._LadungsTraeger_Speichern(QStringLiteral("A"), ed_ArtikelNr->text(),
                                                             ed_KundenNr->text(), mem_Beschreibung->toPlainText(),
                                                             ed_VDA_Packmittel->text(), Nummer,
                                                             cb_Ladungstraeger->currentData().toInt(),
                                                             ed_Fuellmenge->text().toInt(), 0),
                            kSpeichern);
}

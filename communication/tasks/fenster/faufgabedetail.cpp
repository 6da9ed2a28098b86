/*
 * Builds the editor for one row of AUFGABEN and runs the actions that start from it. Controls are
 * bound to ds_Kopf, while the handlers read and write the same record through qry_Kopf, so its
 * edit buffer is the state they share. Whenever that record is loaded or prefilled, Satz_Geladen
 * has to bring the recipient lists and the buttons back in line, because these are derived and not
 * bound. Actions that reach beyond the record go through the T_dataAufg module, which may be
 * absent, and they save or drop pending edits before relying on the stored task.
 */
#include "communication/tasks/fenster/faufgabedetail.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include "admin/rights/rechteverwaltung.h"
#include "communication/tasks/daten/dataaufg.h"
#include "communication/tasks/fenster/betreffwahl.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "partners/daten/kundenwahl.h"

namespace {

// Entries with a tab pair a display text with the number kept in the column, so "Artikel\t10"
// stands for BETREFF_KZ 10. Entries without a tab, such as "Telefon", are stored as the text
// itself.
mv::vcl::DBComboBox* auswahl(QWidget* eltern, const char* name, mv::db::DataSource* ds, const char* feld,
                             const QStringList& zeilen)
{
    auto* c = fensterbau::benannt(new mv::vcl::DBComboBox(eltern), name);
    c->setItems(zeilen);
    c->bind(ds, QLatin1String(feld));
    return c;
}

// a picture button at the right of a field of the form
QPushButton* knopfNeben(QFormLayout* form, QWidget* feld, const char* name, const char* bild, const QString& hinweis)
{
    // The field must already sit in a row of its own in this form, because its position is looked
    // up here and the same index is used again for the rebuilt row.
    int zeile = -1;
    QFormLayout::ItemRole rolle;
    form->getWidgetPosition(feld, &zeile, &rolle);
    // takeRow detaches the row but leaves its widgets alive. The two layout items then belong to
    // the caller, and deleting them frees just the wrappers, so label and field can be used again
    // below.
    const QFormLayout::TakeRowResult alt = form->takeRow(zeile);
    QWidget* titel = alt.labelItem ? alt.labelItem->widget() : nullptr;
    delete alt.labelItem;
    delete alt.fieldItem;
    auto* z = new QHBoxLayout;
    z->addWidget(feld, 1);
    QPushButton* b = mv::vcl::button(feld->parentWidget(), QLatin1String(name), QLatin1String(bild), hinweis);
    z->addWidget(b);
    // Going back in at the old index keeps the order of the form. The field now shares its cell
    // with the button, and the stretch of 1 gives it the spare width.
    form->insertRow(zeile, titel, z);
    return b;
}

// Trimming lets padded column values compare equal, which the comparisons of EMPFAENGER with
// ABSENDER and of the J/N flags depend on.
QString feld(mv::db::Query* q, const char* name)
{
    return q->fieldByName(QLatin1String(name)).asString().trimmed();
}

} // namespace

TFAufgabeDetail::TFAufgabeDetail(QWidget* owner) : TFSatzfenster(owner)
{
    Satz_Einrichten(QStringLiteral("TFAufgabeDetail"), QStringLiteral("Aufgabe / Termin"), QStringLiteral("AUFGABEN"),
                    QStringLiteral("NUMMER"));
    setFormStyle(mv::vcl::FormStyle::Normal);
    setCaption(QStringLiteral("Aufgabe / Termin"));
    ip_Kopf->SetTitle(QStringLiteral("Aufgabe / Termin"));
    ip_Kopf->SetCaption(QStringLiteral(
        "Detail-Ansicht einer Aufgabe oder Termin. Geben Sie hier für neue Aufgaben und Termine die vollständigen Daten "
        "an. Bei bestehenden Aufgaben oder Termine werden Ihnen hier die vollständigen Daten angezeigt und können auf "
        "Anforderung hier geändert, ergänzt oder bestätigt werden."));
    // the columns of the controls below that are not fields of the kit
    for (const char* f : {"ERLEDIGT", "ERINNERN", "GESEHEN", "ART", "EMPFAENGER", "BETREFF_KZ", "AUFGABE_KZ",
                          "AUFGABE_TEXT", "EMPFAENGERLIST", "EMPFAENGERLIST_OK", "AKTION_ID"})
        Spalte_Schreiben(QLatin1String(f));

    lblHinweis = fensterbau::benannt(new QLabel(pnl_Felder), "lblHinweis");
    lblHinweis->setWordWrap(true);
    lblHinweis->hide();
    // The rows made by Feld have to land in this same form layout, since knopfNeben searches it
    // for edBetreffText and edKunde.
    auto* form = qobject_cast<QFormLayout*>(pnl_Felder->layout());
    form->addRow(lblHinweis);
    auto* status = new QHBoxLayout;
    cbErledigt = fensterbau::haken(pnl_Felder, "cbErledigt", QStringLiteral("Erledigt"), ds_Kopf, "ERLEDIGT");
    cbErinnern = fensterbau::haken(pnl_Felder, "cbErinnern", QStringLiteral("Erinnern"), ds_Kopf, "ERINNERN");
    cbGesehen = fensterbau::haken(pnl_Felder, "cbGesehen", QStringLiteral("Gesehen"), ds_Kopf, "GESEHEN");
    for (QWidget* w : std::initializer_list<QWidget*>{cbErledigt, cbErinnern, cbGesehen})
        status->addWidget(w);
    form->addRow(QStringLiteral("Status"), status);
    cbArt = auswahl(pnl_Felder, "rg_Art", ds_Kopf, "ART",
                    {QStringLiteral("Telefon"), QStringLiteral("Besuch"), QStringLiteral("Aufgabe"),
                     QStringLiteral("Wiedervorlage")});
    form->addRow(QStringLiteral("Art"), cbArt);
    edTermin = Feld(QStringLiteral("TERMIN"), QStringLiteral("Termin"));
    edTermin->setToolTip(QStringLiteral("Termin: wann ist Aufgabe fällig\r\nUhrzeit: mit Pfeil nach oben/unten setzen"));
    // The sender is filled in by Neu_Vorbelegen from the login name. Whether a task is one's own
    // is decided by comparing with it, so it cannot be edited here.
    Feld(QStringLiteral("ABSENDER"), QStringLiteral("Absender"))->setReadOnly(true);
    // Starts without entries; the login names are filled in at the end of the constructor.
    cbEmpfaenger = auswahl(pnl_Felder, "cbEmpfaenger", ds_Kopf, "EMPFAENGER", {});
    cbEmpfaenger->setToolTip(QStringLiteral("An welchen Empfänger ist die Aufgabe gerichtet"));
    form->addRow(QStringLiteral("Empfänger"), cbEmpfaenger);
    // These numbers are what stored tasks hold, and the select and Betreff_Anzeigen of the task
    // list use the same ones. Renumbering an entry would change the meaning of existing rows; new
    // kinds need a new number in each of these places.
    cbBetreff = auswahl(pnl_Felder, "cbBetreff", ds_Kopf, "BETREFF_KZ",
                        {QStringLiteral("Auftrag\t1"), QStringLiteral("Angebot\t2"), QStringLiteral("Bestellung\t3"),
                         QStringLiteral("Anfrage\t4"), QStringLiteral("Rechnung\t5"), QStringLiteral("Lieferschein\t6"),
                         QStringLiteral("allgemein\t7"), QStringLiteral("Temin\t8"),
                         QStringLiteral("Fertigungsauftrag\t9"), QStringLiteral("Artikel\t10"),
                         QStringLiteral("Anfrage von Kunde/Interessent\t11"), QStringLiteral("Material\t12")});
    cbBetreff->setToolTip(QStringLiteral("Bitte Betreff auswählen"));
    form->addRow(QStringLiteral("Betreff"), cbBetreff);
    edBetreffText = Feld(QStringLiteral("BETREFF_TEXT"), QStringLiteral("Betreff-Text"));
    btnBetreffWahl = knopfNeben(form, edBetreffText, "btnBetreffWahl", "...", QStringLiteral("Auswahlliste"));
    cbAufgabe = auswahl(pnl_Felder, "cbAufgabe", ds_Kopf, "AUFGABE_KZ",
                        {QStringLiteral("Erinnerung\t1"), QStringLiteral("Nachfragen\t2"), QStringLiteral("Bearbeiten\t3"),
                         QStringLiteral("Prüfen\t4"), QStringLiteral("Überwachen\t5"), QStringLiteral("Sonstiges\t6"),
                         QStringLiteral("Rücksprache\t7")});
    cbAufgabe->setToolTip(QStringLiteral("Welche Aufgabe soll durchgeführt werden"));
    form->addRow(QStringLiteral("Aufgabe"), cbAufgabe);
    edKunde = Feld(QStringLiteral("KUNDENNAME"), QStringLiteral("Kunde"));
    btnKunde = knopfNeben(form, edKunde, "btnKunde", "...", QStringLiteral("Kunden auswählen"));
    mmAufgabeText = fensterbau::benannt(new mv::vcl::DBMemo(pnl_Felder), "mmAufgabeText");
    mmAufgabeText->bind(ds_Kopf, QStringLiteral("AUFGABE_TEXT"));
    form->addRow(QStringLiteral("Aufgaben-Text"), mmAufgabeText);

    // further recipients
    auto* weitere = new QHBoxLayout;
    // lbWeitere mirrors the column EMPFAENGERLIST, and lbVerfuegbar holds the login names left
    // over. Neither is bound to the record, so empfaengerListen fills them and
    // Empfaenger_Verschieben writes changes back.
    lbVerfuegbar = fensterbau::benannt(new QListWidget(pnl_Felder), "lbVerfuegbar");
    lbWeitere = fensterbau::benannt(new QListWidget(pnl_Felder), "lbWeitere");
    for (QListWidget* l : {lbVerfuegbar, lbWeitere})
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* mitte = new QVBoxLayout;
    QPushButton* hinzu = mv::vcl::button(pnl_Felder, QStringLiteral("btnAuswahl"), QStringLiteral("Auswahl"));
    QPushButton* weg = mv::vcl::button(pnl_Felder, QStringLiteral("btnAuswahlAufheben"), QStringLiteral("Auswahl aufheben"));
    btnKopien = mv::vcl::button(pnl_Felder, QStringLiteral("btnKopien"), QStringLiteral("Aufgabe -> weitere Empfänger ..."));
    for (QPushButton* b : {hinzu, weg, btnKopien})
        mitte->addWidget(b);
    weitere->addWidget(lbVerfuegbar);
    weitere->addLayout(mitte);
    weitere->addWidget(lbWeitere);
    form->addRow(QStringLiteral("Verfügbar / Weitere Empfänger"), weitere);
    connect(hinzu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Empfaenger_Verschieben(true); }); });
    connect(weg, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Empfaenger_Verschieben(false); }); });
    connect(btnKopien, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtKopienClick(); }); });

    btnAnforderung = mv::vcl::button(this, QStringLiteral("btnAnforderung"), QStringLiteral("In Bedarfsliste einstellen"),
                                     QStringLiteral("Bedarf anfordern"));
    btnLoeschen = mv::vcl::button(this, QStringLiteral("btnLoeschen"), QStringLiteral("Löschen"),
                                  QStringLiteral("Aufgabe oder Termin löschen"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btnAnforderung);
    knoepfe->addStretch();
    knoepfe->addWidget(btnLoeschen);
    // Inserting at count() - 1 puts the button row in front of the last item of the window's
    // layout, which therefore stays last.
    qobject_cast<QBoxLayout*>(layout())->insertLayout(layout()->count() - 1, knoepfe);
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtLoeschenClick(); }); });
    connect(btnAnforderung, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtAnforderungClick(); }); });
    connect(btnBetreffWahl, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtBetreffWahlClick(); }); });
    connect(btnKunde, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtKundeClick(); }); });
    // on loading, and after the user's choice is in the record
    connect(cbBetreff, &QComboBox::currentIndexChanged, this, [this] { anforderungZeigen(); });
    connect(cbBetreff, &QComboBox::activated, this, [this] { anforderungZeigen(); });
    // the user's choice only, not the record's loading
    connect(cbEmpfaenger, &QComboBox::activated, this, [this] {
        if (!qry_Kopf->active() || qry_Kopf->isEmpty())
            return;
        // a task for oneself is seen at once
        qry_Kopf->edit();
        // The flag is set anew on each choice: with sender A, choosing A gives J and choosing B
        // gives N, even if the task had been marked as seen before. EMPFAENGER is read from the
        // record, so the combo box must have written the choice by then.
        qry_Kopf->fieldByName(QStringLiteral("GESEHEN"))
            .setAsString(feld(qry_Kopf, "EMPFAENGER") == feld(qry_Kopf, "ABSENDER") ? QStringLiteral("J")
                                                                                     : QStringLiteral("N"));
        // The new main recipient must vanish from both name lists, and the previous one becomes
        // available again.
        empfaengerListen();
    });

    TAppGuardVerwaltung verwaltung(this);
    const TErgebnis<QStringList> anmeldenamen = verwaltung._Anmeldenamen();
    _Ergebnis_Zeigen(anmeldenamen, QStringLiteral("TAppGuardVerwaltung._Anmeldenamen"));
    // A failed read has been reported above and leaves an empty list, so the window still opens
    // but offers no names. empfaengerListen uses m_namen on later loads, which is why it is kept.
    m_namen = anmeldenamen.wertOder({});
    cbEmpfaenger->setItems(m_namen);
}

// Returns null when the module is not there or is of another type; callers have to test for it.
T_dataAufg* TFAufgabeDetail::aufgaben()
{
    return qobject_cast<T_dataAufg*>(_Bereichsmodul(QStringLiteral("T_dataAufg")));
}

void TFAufgabeDetail::Neu_Vorbelegen(mv::db::DataSet& Kopf)
{
    T_dataAufg* a = aufgaben();
    // A missing module is turned into a cancelled result, so that it passes through the same check
    // as a number that could not be drawn.
    const TErgebnis<int> nr = a ? a->_Get_Aufgabe_NextNummer() : TErgebnis<int>(TErgebnis<>::Abgebrochen());
    if (!_Ergebnis_Zeigen(nr, QStringLiteral("TFAufgabeDetail.NewRecord"))) {
        // Without a number the task would have no key, so the new record is given up instead of
        // being shown half filled.
        Kopf.cancel();
        return;
    }
    const auto setzen = [&](const char* f, const QVariant& v) { Kopf.fieldByName(QLatin1String(f)).setValue(v); };
    setzen("NUMMER", *nr);
    setzen("ABSENDER", Anmeldename);
    setzen("EMPFAENGER", Anmeldename);
    setzen("TERMIN", QDateTime::currentDateTime());
    // Kind 0 has no entry in cbBetreff. It stands for "no subject yet", and anforderungZeigen then
    // disables the picker and hides the requisition button.
    setzen("BETREFF_KZ", 0);
    setzen("BETREFF_TEXT", QString());
    setzen("AKTION_ID", 0);
    setzen("AUFGABE_KZ", 4);
    setzen("EMPFAENGERLIST_OK", QStringLiteral("N"));
    setzen("ERLEDIGT", QStringLiteral("N"));
    // Sender and recipient are equal at this point, yet the flag starts as N. Pruefen raises it to
    // J if they still match, and choosing a recipient sets it as well.
    setzen("GESEHEN", QStringLiteral("N"));
    setzen("ERINNERN", QStringLiteral("J"));
}

// Caption and hint apply to stored tasks too, whereas the field values go into a new record alone.
// A missing or empty value leaves what Neu_Vorbelegen set, so callers pass just what they know.
void TFAufgabeDetail::_Vorbelegen(const QVariantMap& Werte)
{
    const QString caption = Werte.value(QStringLiteral("Caption")).toString();
    setCaption(caption.isEmpty() ? QStringLiteral("Aufgabe/Termin") : caption);
    const QString hinweis = Werte.value(QStringLiteral("Hinweis")).toString();
    lblHinweis->setText(hinweis);
    lblHinweis->setVisible(!hinweis.isEmpty());
    if (!Neuer_Satz() || !qry_Kopf->active())
        return;
    qry_Kopf->edit();
    const auto setzen = [&](const char* f, const QVariant& v) { qry_Kopf->fieldByName(QLatin1String(f)).setValue(v); };
    if (const QString art = Werte.value(QStringLiteral("Art")).toString(); !art.isEmpty())
        setzen("ART", art);
    if (const int kz = Werte.value(QStringLiteral("Betreff_KZ")).toInt(); kz > 0)
        setzen("BETREFF_KZ", kz);
    if (const QString t = Werte.value(QStringLiteral("Betreff_Text")).toString(); !t.isEmpty())
        setzen("BETREFF_TEXT", t);
    if (const QDateTime d = Werte.value(QStringLiteral("Termin")).toDateTime(); d.isValid())
        setzen("TERMIN", d);
    if (const QString k = Werte.value(QStringLiteral("Kundenname")).toString(); !k.isEmpty())
        setzen("KUNDENNAME", k);
    // Unlike the values above, this one is written even when the caller leaves it out; it then
    // becomes 4, "Prüfen".
    setzen("AUFGABE_KZ", Werte.value(QStringLiteral("Aufgabe_KZ"), 4).toInt());
    // The record was changed from code, so the lists and buttons derived from it are worked out
    // again. A Betreff_KZ of 10, for example, has to bring up the requisition button.
    Satz_Geladen();
}

void TFAufgabeDetail::Satz_Geladen()
{
    empfaengerListen();
    anforderungZeigen();
    // A new task has no stored row to delete; BtLoeschenClick checks the same condition again.
    btnLoeschen->setEnabled(!Neuer_Satz());
}

void TFAufgabeDetail::anforderungZeigen()
{
    // Without a current record the kind counts as 0, which hides the requisition button and
    // disables the picker.
    const int kz = qry_Kopf->active() && !qry_Kopf->isEmpty() ? feld(qry_Kopf, "BETREFF_KZ").toInt() : 0;
    // 10 is "Artikel" and 12 is "Material". BtAnforderungClick passes the kind on without testing
    // it, so this line is what keeps other kinds out.
    btnAnforderung->setVisible(kz == 10 || kz == 12);
    btnBetreffWahl->setEnabled(kz > 0);
}

void TFAufgabeDetail::BtBetreffWahlClick()
{
    if (!qry_Kopf->active() || qry_Kopf->isEmpty())
        return;
    // An empty text means that nothing was picked or that the kind has no list. The subject text
    // already entered then stays as it is.
    const QString nr = _Get_BetreffText(feld(qry_Kopf, "BETREFF_KZ"), this);
    if (nr.isEmpty())
        return;
    qry_Kopf->edit();
    qry_Kopf->fieldByName(QStringLiteral("BETREFF_TEXT")).setAsString(nr);
}

void TFAufgabeDetail::BtKundeClick()
{
    if (!qry_Kopf->active() || qry_Kopf->isEmpty())
        return;
    const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen();
    if (!k)
        return;
    qry_Kopf->edit();
    // The task keeps the customer's search name as plain text; no customer key is written here.
    qry_Kopf->fieldByName(QStringLiteral("KUNDENNAME")).setAsString(k->Suchname.trimmed());
}

// Rebuilds both lists from the record without changing it. With recipient B, an EMPFAENGERLIST of
// A, B, A and the login names A, B, C, lbWeitere shows A and lbVerfuegbar shows C.
void TFAufgabeDetail::empfaengerListen()
{
    if (!qry_Kopf->active() || qry_Kopf->isEmpty())
        return;
    const QString empfaenger = feld(qry_Kopf, "EMPFAENGER");
    QStringList weitere;
    // Splitting on runs of CR and LF accepts either line ending, and skipping empty parts drops
    // blank lines and a trailing break.
    for (const QString& z : feld(qry_Kopf, "EMPFAENGERLIST").split(QRegularExpression(QStringLiteral("[\r\n]+")),
                                                                     Qt::SkipEmptyParts))
        if (z.trimmed() != empfaenger && !weitere.contains(z.trimmed()))
            weitere << z.trimmed();
    lbWeitere->clear();
    lbWeitere->addItems(weitere);
    lbVerfuegbar->clear();
    for (const QString& n : m_namen)
        if (n != empfaenger && !weitere.contains(n))
            lbVerfuegbar->addItem(n);
    btnKopien->setEnabled(lbWeitere->count() > 0);
}

// The list widgets are changed first, and the column is then rewritten as a whole from lbWeitere.
// Names that are no longer login names survive this as long as they are not moved away.
void TFAufgabeDetail::Empfaenger_Verschieben(bool Hinzu)
{
    QListWidget* von = Hinzu ? lbVerfuegbar : lbWeitere;
    QListWidget* nach = Hinzu ? lbWeitere : lbVerfuegbar;
    const QList<QListWidgetItem*> markiert = von->selectedItems();
    if (markiert.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte Empfänger vorher markieren."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    // The row is looked up for each item because taking one shifts the rest: with rows 1 and 3
    // marked, the second sits at row 2 once the first is gone. takeItem hands over ownership and
    // addItem passes it to the other list.
    for (QListWidgetItem* i : markiert)
        nach->addItem(von->takeItem(von->row(i)));
    QStringList weitere;
    for (int i = 0; i < lbWeitere->count(); ++i)
        weitere << lbWeitere->item(i)->text();
    qry_Kopf->edit();
    qry_Kopf->fieldByName(QStringLiteral("EMPFAENGERLIST")).setAsString(weitere.join(QStringLiteral("\r\n")));
    btnKopien->setEnabled(!weitere.isEmpty());
}

// Adjusts dependent flags rather than judging the input: it returns true on each path, so it never
// blocks the caller.
bool TFAufgabeDetail::Pruefen()
{
    if (!qry_Kopf->active() || qry_Kopf->isEmpty())
        return true;
    // a done task is seen and reminds no more; one's own task is seen
    QList<QPair<const char*, const char*>> werte;
    // The done case comes first because it covers more: it sets GESEHEN to J and ERINNERN to N,
    // whoever the recipient is.
    if (feld(qry_Kopf, "ERLEDIGT") == QLatin1String("J"))
        werte = {{"GESEHEN", "J"}, {"ERINNERN", "N"}};
    else if (feld(qry_Kopf, "GESEHEN") != QLatin1String("J") && feld(qry_Kopf, "EMPFAENGER") == feld(qry_Kopf, "ABSENDER"))
        werte = {{"GESEHEN", "J"}};
    if (werte.isEmpty())
        return true;
    qry_Kopf->edit();
    for (const auto& [f, w] : werte)
        qry_Kopf->fieldByName(QLatin1String(f)).setAsString(QLatin1String(w));
    qry_Kopf->post();
    return true;
}

// Saves first because the module receives nothing but the task number, so recipients changed on
// the form must already be stored. Answering no afterwards still leaves the task saved.
void TFAufgabeDetail::BtKopienClick()
{
    if (!Speichern())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Aktuelle Aufgabe auch an die weiteren Empfänger stellen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    T_dataAufg* a = aufgaben();
    if (!a)
        return;
    const TErgebnis<int> n = a->_Aufgabe_Neu_Kopien(Schluessel().toInt());
    if (!_Ergebnis_Zeigen(n, QStringLiteral("TFAufgabeDetail.BtKopienClick")))
        return;
    // The flag is set after the copies have succeeded and needs a second save. A failed run leaves
    // it unchanged.
    qry_Kopf->edit();
    qry_Kopf->fieldByName(QStringLiteral("EMPFAENGERLIST_OK")).setAsString(QStringLiteral("J"));
    Speichern();
    mv::vcl::messageDlg(QStringLiteral("Es wurden für ") + QString::number(*n)
                            + QStringLiteral(" weitere Empfänger Aufgaben erzeugt."),
                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

void TFAufgabeDetail::BtLoeschenClick()
{
    if (Neuer_Satz())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie diese Aufgabe / diesen Termin wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    T_dataAufg* a = aufgaben();
    if (!a)
        return;
    // Pending edits are dropped before the row is deleted, so none are left to be written to a
    // task that is gone. The module was fetched earlier, so its absence costs the user no input.
    // If deleting fails, the window stays open.
    Abbrechen();
    if (_Ergebnis_Zeigen(a->_Aufgabe_Loeschen(Schluessel().toInt()), QStringLiteral("TFAufgabeDetail.BtLoeschenClick")))
        close();
}

void TFAufgabeDetail::BtAnforderungClick()
{
    T_dataAufg* a = aufgaben();
    if (!a || !qry_Kopf->active() || qry_Kopf->isEmpty())
        return;
    // Taken as a copy up front, because it is needed again for the demand list after the record
    // has been changed and saved.
    const QString text = feld(qry_Kopf, "BETREFF_TEXT");
    const TErgebnis<> r = a->_Anforderung_Erstellen(feld(qry_Kopf, "BETREFF_KZ").toInt(), text, Anmeldename);
    // a failed requisition leaves the task open and the editor with it
    if (!_Ergebnis_Zeigen(r, QStringLiteral("BtAnfFertigungClick")))
        return;
    qry_Kopf->edit();
    qry_Kopf->fieldByName(QStringLiteral("ERLEDIGT")).setAsString(QStringLiteral("J"));
    // The demand list opens and the editor closes only once the task is stored as done.
    if (!Speichern())
        return;
    _Anforderungen_Oeffnen(text, 0);
    close();
}

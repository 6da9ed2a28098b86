/*
 * Builds the dialog for one employee, fills it from the PERSONAL table or with defaults, and hands
 * the typed values to T_dataPersonal for writing. The constructor creates the controls and both
 * drop-downs but reads no employee; Einstellen() does that afterwards through the base class,
 * which comes back into Kopf_Laden(). On saving, Daten() collects the controls into a
 * TPersonalDaten and Kopf_Speichern() passes it on. m_neu tells insert from update, m_nr carries
 * the record's NR, and m_gelesen is the snapshot by which typed changes are recognised, so it is
 * taken anew after each load and each successful save.
 */
#include "partners/personal/fpersonalbearbeiten.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using namespace datenzugriff;

namespace {

// A laenge of 0 leaves Qt's own limit in place. The parent owns the field, so nothing has to
// delete it, and the object name equals the member name.
QLineEdit* feld(QWidget* eltern, const char* name, int laenge = 0)
{
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QLatin1String(name));
    if (laenge > 0)
        e->setMaxLength(laenge);
    return e;
}

// An empty field becomes the null QDate, which stands for "no date" in Daten() and
// Aktiv_Ermitteln(). A time typed behind the date is dropped.
QDate datum(const QLineEdit* e)
{
    QDateTime d;
    if (e->text().trimmed().isEmpty() || !mv::text::tryStrToDateTime(e->text().trimmed(), d))
        return QDate();
    return d.date();
}

// The counterpart of datum(): NULL becomes an empty field, and 2 January 2024 becomes 02.01.2024.
QString datumText(const mv::db::Field& f)
{
    return f.isNull() || !f.asDate().isValid() ? QString() : f.asDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// "name TAB number" lines into the drop-down (the number kept), an empty entry first
void fuellen(QComboBox* c, const QStringList& zeilen)
{
    // The blank entry sits at index 0 and carries an empty number, so Kopf_Laden() can fall back
    // to index 0 when a record has no matching department or function.
    c->addItem(QString(), QString());
    // "Einkauf TAB E" is shown as "Einkauf" and keeps "E" as item data. Saving and comparing use
    // the data, not the shown name.
    for (const QString& z : zeilen)
        c->addItem(z.section(QLatin1Char('\t'), 0, 0), z.section(QLatin1Char('\t'), 1));
}

} // namespace

TFPersonalBearbeiten::TFPersonalBearbeiten(QWidget* owner) : TFSatzfenster(owner)
{
    // PERSNR is the key the base class works with, which is why Kopf_Laden() receives a personnel
    // number and not the NR of the row.
    Satz_Eigener_Kopf(QStringLiteral("TFPersonalBearbeiten"), QStringLiteral("Personal bearbeiten"),
                      QStringLiteral("PERSONAL"), QStringLiteral("PERSNR"));
    Speicherknoepfe_Aus();
    // the caller names the employee (Einstellen) after creating the dialog
    Beim_Erzeugen_Nicht_Laden();
    // a modal dialog, not a child of the main window
    setFormStyle(mv::vcl::FormStyle::Normal);
    resize(480, 680);
    // Needed before the drop-downs are filled further down, since their entries are read through
    // it.
    dataPersonal = new T_dataPersonal(this);
    auto* inhalt = new QWidget(this);
    inhalt->setObjectName(QStringLiteral("pnl_Personal"));
    auto* haupt = new QVBoxLayout(inhalt);
    haupt->setContentsMargins(0, 0, 0, 0);
    auto* f = new QFormLayout;
    edPersNr = feld(this, "edPersNr");
    edNachname = feld(this, "edNachname", 100);
    edVorname = feld(this, "edVorname", 100);
    edStrasse = feld(this, "edStrasse", 100);
    edPlzOrt = feld(this, "edPlzOrt", 100);
    edTel = feld(this, "edTel", 20);
    edFax = feld(this, "edFax", 20);
    edMobil = feld(this, "edMobil", 100);
    edEmail = feld(this, "edEmail", 100);
    edKennzeichen = feld(this, "edKennzeichen", 4);
    edLohn = feld(this, "edLohn");
    edGeburtsdatum = feld(this, "edGeburtsdatum");
    edEintrittsdatum = feld(this, "edEintrittsdatum");
    edAustrittsdatum = feld(this, "edAustrittsdatum");
    cbAbteilung = new QComboBox(this);
    cbAbteilung->setObjectName(QStringLiteral("cbAbteilung"));
    cbFunktion = new QComboBox(this);
    cbFunktion->setObjectName(QStringLiteral("cbFunktion"));
    chkAktiv = new QCheckBox(QStringLiteral("Aktiv"), this);
    chkAktiv->setObjectName(QStringLiteral("chkAktiv"));
    memBemerk = new QPlainTextEdit(this);
    memBemerk->setObjectName(QStringLiteral("memBemerk"));
    f->addRow(QStringLiteral("Personal-Nr."), edPersNr);
    f->addRow(QStringLiteral("Nachname"), edNachname);
    f->addRow(QStringLiteral("Vorname"), edVorname);
    f->addRow(QStringLiteral("Abteilung"), cbAbteilung);
    f->addRow(QStringLiteral("Funktion"), cbFunktion);
    f->addRow(QStringLiteral("Straße"), edStrasse);
    f->addRow(QStringLiteral("PLZ Ort"), edPlzOrt);
    f->addRow(QStringLiteral("Telefon"), edTel);
    f->addRow(QStringLiteral("Fax"), edFax);
    f->addRow(QStringLiteral("Mobil"), edMobil);
    f->addRow(QStringLiteral("E-Mail"), edEmail);
    f->addRow(QStringLiteral("Kennzeichen"), edKennzeichen);
    f->addRow(QStringLiteral("Lohn/Gehalt"), edLohn);
    f->addRow(QStringLiteral("Geburtsdatum"), edGeburtsdatum);
    f->addRow(QStringLiteral("Eintrittsdatum"), edEintrittsdatum);
    f->addRow(QStringLiteral("Austrittsdatum"), edAustrittsdatum);
    f->addRow(QString(), chkAktiv);
    f->addRow(QStringLiteral("Bemerkung"), memBemerk);
    haupt->addLayout(f);
    auto* k = new QHBoxLayout;
    btnSpeichern = fensterbau::knopf(this, QStringLiteral("btnSpeichern"), QStringLiteral("Speichern"));
    btnAbbrechen = fensterbau::knopf(this, QStringLiteral("btnAbbrechen"), QStringLiteral("Abbrechen"));
    k->addStretch(1);
    k->addWidget(btnSpeichern);
    k->addWidget(btnAbbrechen);
    haupt->addLayout(k);
    Kopf_Einsetzen(inhalt);
    // The stretch factor for a widget is a QBoxLayout function, hence the cast. It relies on the
    // base form having a QVBoxLayout that already contains inhalt, so it has to follow
    // Kopf_Einsetzen().
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(inhalt, 1);
    // A failed read is shown to the user and wertOder({}) then supplies an empty list, so the
    // drop-down holds just its blank entry and the dialog still opens. The functions below are
    // treated the same way.
    const TErgebnis<QStringList> abteilungen = dataPersonal->_Get_Abteilungen();
    _Ergebnis_Zeigen(abteilungen, QStringLiteral("T_dataPersonal._Get_Abteilungen()"));
    fuellen(cbAbteilung, abteilungen.wertOder({}));
    const TErgebnis<QStringList> funktionen = dataPersonal->_Get_Funktionen();
    _Ergebnis_Zeigen(funktionen, QStringLiteral("T_dataPersonal._Get_Funktionen()"));
    fuellen(cbFunktion, funktionen.wertOder({}));

    auto* menue = new QMenu(this);
    menue->addAction(QStringLiteral("Aktiv-Status des Mitarbeiters ermitteln"), this, [this] { Aktiv_Ermitteln(); });
    chkAktiv->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is relative to the check box and must be mapped to the screen for
    // popup(). The menu belongs to the dialog and is reused for each click.
    connect(chkAktiv, &QWidget::customContextMenuRequested, this,
            [this, menue](const QPoint& p) { menue->popup(chkAktiv->mapToGlobal(p)); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Speichern(); }); });
    // Cancelling writes nothing; the result is set before close() so that it is in place when the
    // dialog ends.
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] {
        setModalResult(mv::vcl::mrCancel);
        close();
    });
    // First snapshot, taken once the drop-downs stand on their blank entry. Without it m_gelesen
    // would be an empty list and Kopf_Geaendert() would report changes in a dialog nobody has
    // touched.
    m_gelesen = werte();
}

TFPersonalBearbeiten::~TFPersonalBearbeiten() = default;

// Zero and negative numbers become the empty key, which Kopf_Laden() reads as "new employee"; 10
// becomes "10".
bool TFPersonalBearbeiten::Einstellen(int PersNr)
{
    return Laden(PersNr > 0 ? QString::number(PersNr) : QString());
}

// Handles both modes. An empty key converts to 0 and so means new: the fields get defaults and no
// record is read. A positive number is looked up, and false is returned when the row is gone.
bool TFPersonalBearbeiten::Kopf_Laden(const QString& Schluessel)
{
    const int PersNr = Schluessel.toInt();
    m_neu = PersNr <= 0;
    // The number can be typed just for a new employee. On a change it identifies the record and
    // stays fixed.
    edPersNr->setReadOnly(!m_neu);
    if (m_neu) {
        m_nr = 0;
        const TErgebnis<int> naechste = dataPersonal->_Get_MaxPersNr();
        _Ergebnis_Zeigen(naechste, QStringLiteral("T_dataPersonal._Get_MaxPersNr()"));
        // _Get_MaxPersNr() already returns the next number, not the highest one: with 10 and 11 in
        // the table it gives 12, and with an empty table 0. A failed read also proposes 0, after
        // the message.
        edPersNr->setText(QString::number(std::max(0, naechste.wertOder(0))));
        edLohn->setText(mv::text::formatFloat(QStringLiteral("0.00"), 0));
        chkAktiv->setChecked(true);
        edNachname->setFocus();
        // The proposed number and the defaults belong to the snapshot, so an untouched new
        // employee does not count as changed.
        m_gelesen = werte();
        return true;
    }
    try {
        auto q = abfrage(gebunden(dataPersonal->ta_Lesen), QStringLiteral("select p.* from PERSONAL p where p.PERSNR = :P"),
                         {{QStringLiteral("P"), PersNr}});
        // The reading transaction may already be running, and it is started here just when it is
        // not.
        if (!dataPersonal->ta_Lesen->active())
            dataPersonal->ta_Lesen->start();
        q->open();
        if (q->eof()) {
            // deleted meanwhile: told, and no empty employee to save over it
            q->close();
            // The transaction is ended before the message, so it does not stay open while the user
            // leaves the box standing.
            transaktionFestschreiben(dataPersonal->ta_Lesen);
            mv::vcl::messageDlg(QStringLiteral("Mitarbeiter %1 ist nicht vorhanden.").arg(PersNr),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return false;
        }
        auto text = [&q](const char* n) { return q->fieldByName(QLatin1String(n)).asString(); };
        // NR is the internal key and differs from PERSNR. It is not shown, but Daten() has to
        // return it so that saving finds the row again.
        m_nr = q->fieldByName(QStringLiteral("NR")).asInteger();
        edPersNr->setText(text("PERSNR"));
        edNachname->setText(text("NACHNAME"));
        edVorname->setText(text("VORNAME"));
        edStrasse->setText(text("STRASSE"));
        edPlzOrt->setText(text("PLZORT"));
        edTel->setText(text("TEL"));
        edFax->setText(text("FAX"));
        edMobil->setText(text("MOBIL"));
        edEmail->setText(text("EMAIL"));
        edKennzeichen->setText(text("KENNZEICHEN"));
        edLohn->setText(mv::text::formatFloat(QStringLiteral("0.00"), q->fieldByName(QStringLiteral("LOHNGEH")).asDouble()));
        edGeburtsdatum->setText(datumText(q->fieldByName(QStringLiteral("GEBURTSDATUM"))));
        edEintrittsdatum->setText(datumText(q->fieldByName(QStringLiteral("EINTRITTSDATUM"))));
        edAustrittsdatum->setText(datumText(q->fieldByName(QStringLiteral("AUSTRITTSDATUM"))));
        memBemerk->setPlainText(text("BEMERK"));
        // The column holds letters; 'J' alone ticks the box.
        chkAktiv->setChecked(text("AKTIV") == QLatin1String("J"));
        // findData() returns -1 for a number that is not in the list. max() turns this into index
        // 0, the blank entry, where -1 would leave the drop-down without a current entry.
        cbAbteilung->setCurrentIndex(std::max(0, cbAbteilung->findData(text("ABTNR"))));
        cbFunktion->setCurrentIndex(std::max(0, cbFunktion->findData(text("FUNKTNR"))));
        q->close();
        transaktionFestschreiben(dataPersonal->ta_Lesen);
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFPersonalBearbeiten.FormShow()"),
                                    QStringLiteral("Fehler beim Lesen der Personaldaten."), fehlerText(e), &e);
    }
    edNachname->setFocus();
    // Taken after the last setter, so the snapshot holds the formatted texts, such as a wage as
    // "0.00", and formatting does not look like typing.
    m_gelesen = werte();
    return true;
}

// Snapshot of the controls as plain strings in a fixed order, compared as a whole by
// Kopf_Geaendert(). A value typed and then put back counts as unchanged. A new input field has to
// be added here as well as in Daten() and Kopf_Laden(), or typing in it goes unnoticed and a
// change notice may read over it.
QStringList TFPersonalBearbeiten::werte() const
{
    QStringList l;
    for (const QLineEdit* e : {edPersNr, edNachname, edVorname, edStrasse, edPlzOrt, edTel, edFax, edMobil, edEmail,
                               edKennzeichen, edLohn, edGeburtsdatum, edEintrittsdatum, edAustrittsdatum})
        l << e->text();
    l << cbAbteilung->currentData().toString() << cbFunktion->currentData().toString()
      << QString::number(chkAktiv->isChecked()) << memBemerk->toPlainText();
    return l;
}

bool TFPersonalBearbeiten::closeQuery()
{
    // Calls the class above TFSatzfenster directly and so passes over whatever
    // TFSatzfenster::closeQuery() does.
    return TFQuorForm_MV::closeQuery();
}



// Texts go out as typed, without trimming, and the wage stays text because T_dataPersonal converts
// it. Dates are converted here.
TPersonalDaten TFPersonalBearbeiten::Daten() const
{
    TPersonalDaten d;
    d.Nr = m_nr;
    d.PersNr = edPersNr->text();
    d.Nachname = edNachname->text();
    d.Vorname = edVorname->text();
    d.Strasse = edStrasse->text();
    d.PlzOrt = edPlzOrt->text();
    d.Tel = edTel->text();
    d.Fax = edFax->text();
    d.Mobil = edMobil->text();
    d.Email = edEmail->text();
    d.Kennzeichen = edKennzeichen->text();
    d.Lohn = edLohn->text();
    d.Bemerk = memBemerk->toPlainText();
    d.Geburtsdatum = datum(edGeburtsdatum);
    d.Eintrittsdatum = datum(edEintrittsdatum);
    d.Austrittsdatum = datum(edAustrittsdatum);
    d.AbtNr = cbAbteilung->currentData().toString();
    d.FunktNr = cbFunktion->currentData().toString();
    d.Aktiv = chkAktiv->isChecked();
    return d;
}

// The base class does the saving and comes back through Kopf_Speichern(). The dialog gets mrOk and
// closes only after that succeeded; otherwise it stays open with its contents.
bool TFPersonalBearbeiten::Speichern()
{
    if (!TFSatzfenster::Speichern())
        return false;
    setModalResult(mv::vcl::mrOk);
    close();
    return true;
}

bool TFPersonalBearbeiten::Kopf_Speichern()
{
    TPersonalDaten d = Daten();
    // d is filled in as well as read: after an insert it carries the NR given to the new row,
    // which is picked up below.
    const TErgebnis<int> r = dataPersonal->_Personal_Speichern(d, m_neu);
    if (!r) {
        // a failed write under the label of the saving routine
        const QString routine = r.art() == TErgebnisBasis::Fehler
                                    ? QStringLiteral("TFPersonalBearbeiten._PersonalSpeichern()")
                                    : QStringLiteral("TFPersonalBearbeiten.Kopf_Speichern");
        // The message about an invalid number is shown by _Ergebnis_Zeigen(); the other refusals,
        // such as a missing surname, appear as a plain note. The choice is made by comparing
        // texts, so the message must keep coming from _Meldung_Nummer_Ungueltig().
        if (r.Meldung() == T_dataPersonal::_Meldung_Nummer_Ungueltig())
            _Ergebnis_Zeigen(r, routine);
        else
            _Hinweis_Zeigen(r, routine);
        return false;
    }
    // From here on the dialog is in change mode: another save updates this row instead of
    // inserting a second one, and the number is locked.
    m_nr = d.Nr;
    m_neu = false;
    edPersNr->setReadOnly(true);
    m_gelesen = werte();
    // The base class learns the key of the saved employee, without the blanks that may have been
    // typed around it.
    Kopf_Gezeigt(d.PersNr.trimmed());
    return true;
}

// Sets just the check box from the two typed dates; the database is not touched until saving.
// Entry on 1 March 2010 with no leaving date ticks it, and a leaving date of 31 December 2020
// clears it.
void TFPersonalBearbeiten::Aktiv_Ermitteln()
{
    chkAktiv->setChecked(T_dataPersonal::_Aktiv_Ermitteln(datum(edEintrittsdatum), datum(edAustrittsdatum)));
}

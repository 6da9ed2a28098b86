// The head dialog of a semi-finished count list.
#include "stock/inventur_he/finventurhekopf.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <stdexcept>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "stock/daten/mitarbeiter.h"
#include "stock/inventur_he/halbfertiginventur.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace datenzugriff;

// Lets the user edit the head of a semi-finished count list and, for a new list, has its lines
// made. The constructor only builds the fields; the caller then sets Modus and ListenNr, and
// showing the dialog runs lesen, which fills the fields and keeps them in m_stand as the state to
// compare with. _Speichern writes the fields back through TInventurHE and, in Modus 2, fills the
// list before the dialog closes with OK. m_geladen links these steps: until a head has been read,
// nothing can be saved and no change is reported.
TFInventur_HE_Kopf::TFInventur_HE_Kopf(QWidget* owner) : TFSatzfenster(owner)
{
    Satz_Eigener_Kopf(QStringLiteral("TFInventur_HE_Kopf"), QStringLiteral("Inventurzählliste - Halbfertige Erzeugnisse"),
                      QStringLiteral("INVENTUR_HE_KOPF"), QStringLiteral("NUMMER"));
    Speicherknoepfe_Aus();
    // the caller sets mode and number after creating the dialog: it is read
    // when the dialog is shown
    Beim_Erzeugen_Nicht_Laden();
    // a modal dialog, not a child of the main window
    setFormStyle(mv::vcl::FormStyle::Normal);
    resize(640, 560);
    // The employee list, the head and the making of the lines all run on this one transaction.
    m_t = neueTransaktion(this, QStringLiteral("IBTransView"));
    auto* felder = benannt(new QWidget(this), "pnl_Kopf");
    auto* v = new QVBoxLayout(felder);
    v->setContentsMargins(0, 0, 0, 0);
    auto* kopf = new QLabel(QStringLiteral("Geben Sie hier die Stammdaten der Inventurzählliste für halbfertige "
                                           "Erzeugnisse an. Mit Neuanlegen einer Inventurzählliste werden im Anschluss "
                                           "alle derzeit offenen Aufträge ermittelt und in die Inventurzählliste "
                                           "übertragen."),
                            this);
    kopf->setWordWrap(true);
    v->addWidget(kopf);
    auto* f = new QFormLayout;
    edt_Nummer = benannt(new QLineEdit(this), "edt_Nummer");
    edt_Nummer->setReadOnly(true);
    edt_Jahr = benannt(new QSpinBox(this), "edt_Jahr");
    edt_Jahr->setRange(2000, 9999);
    cb_ErstelltVon = benannt(new QComboBox(this), "cb_ErstelltVon");
    edt_Titel = benannt(new QLineEdit(this), "edt_Titel");
    edt_Titel->setMaxLength(100);
    edt_TitelPda = benannt(new QLineEdit(this), "edt_TitelPda");
    edt_TitelPda->setMaxLength(20);
    mem_Bemerkung = benannt(new QPlainTextEdit(this), "mem_Bemerkung");
    f->addRow(QStringLiteral("Inventurzähllistennummer"), edt_Nummer);
    f->addRow(QStringLiteral("Jahr"), edt_Jahr);
    f->addRow(QStringLiteral("Erstellt von"), cb_ErstelltVon);
    f->addRow(QStringLiteral("Name der Zählliste"), edt_Titel);
    f->addRow(QStringLiteral("Titel PDA"), edt_TitelPda);
    f->addRow(QStringLiteral("Beschreibung (optional)"), mem_Bemerkung);
    v->addLayout(f);
    auto* grad = benannt(new QGroupBox(QStringLiteral("Fertigungsgrad"), this), "rg_Fertigungsgrad");
    auto* gv = new QVBoxLayout(grad);
    rb_Begonnen = benannt(new QRadioButton(QStringLiteral("Nur begonnene Aufträge mit Fertigungsgrad  kleiner 100 % in "
                                                          "die Inventurzählliste aufnehmen"),
                                           grad),
                          "rb_Begonnen");
    rb_BegonnenUndFertig = benannt(new QRadioButton(QStringLiteral("Alle begonnenen einschließlich fertige Aufträge "
                                                                   "(100 %) in die Inventurzählliste aufnehmen"),
                                                    grad),
                                   "rb_BegonnenUndFertig");
    rb_NurFertig = benannt(
        new QRadioButton(QStringLiteral("Nur fertige Aufträge (= 100 %) in die Inventurzählliste aufnehmen"), grad),
        "rb_NurFertig");
    // The preset for a new list; lesen enables or disables the three options but does not change
    // the choice.
    rb_Begonnen->setChecked(true);
    gv->addWidget(rb_Begonnen);
    gv->addWidget(rb_BegonnenUndFertig);
    gv->addWidget(rb_NurFertig);
    v->addWidget(grad);
    lbl_Status = benannt(new QLabel(this), "lbl_Status");
    pb_Fortschritt = benannt(new QProgressBar(this), "pb_Fortschritt");
    pb_Fortschritt->setVisible(false);
    v->addWidget(lbl_Status);
    v->addWidget(pb_Fortschritt);
    auto* knoepfe = new QHBoxLayout;
    btn_Speichern = fensterbau::knopf(this, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Speichern);
    knoepfe->addWidget(btn_Abbrechen);
    v->addLayout(knoepfe);
    Kopf_Einsetzen(felder);

    // _Speichern has no handler of its own for an error while the head is read or written. Such an
    // exception leaves it before the modal result is set, so the dialog stays open with the input.
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Speichern(); }); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

TFInventur_HE_Kopf::~TFInventur_HE_Kopf() = default;

void TFInventur_HE_Kopf::doShow()
{
    TFSatzfenster::doShow();
    // A new list is announced with an empty key, because its head is written only by _Speichern.
    if (lesen())
        Kopf_Gezeigt(Modus == 2 ? QString() : QString::number(ListenNr));
}

bool TFInventur_HE_Kopf::closeQuery()
{
    // Goes past the direct base TFSatzfenster to TFQuorForm_MV on purpose; calling the direct base
    // here would bring its own close handling back.
    return TFQuorForm_MV::closeQuery();
}

bool TFInventur_HE_Kopf::Kopf_Laden(const QString& Schluessel)
{
    bool ok = false;
    const int nr = Schluessel.toInt(&ok);
    // An empty or non-numeric key fails in toInt and a negative one is refused, both before
    // ListenNr and Modus are touched: "12" loads list 12, "-1" returns false.
    if (!ok || nr < 0)
        return false;
    // Both must be set before lesen, which chooses between a new and a stored head by Modus and
    // reads the row by ListenNr.
    ListenNr = nr;
    Modus = 1;
    return lesen();
}

// Returns true only when a head is in the fields; after a failure the message has been shown,
// saving is disabled and m_geladen stays false.
bool TFInventur_HE_Kopf::lesen()
{
    cb_ErstelltVon->clear();
    // The blank entry has to be the first one: zeigen falls back to index 0 for an unknown
    // employee, and its value -1 means that none is chosen.
    cb_ErstelltVon->addItem(QString(), -1);
    try {
        _Mitarbeiter_Fuellen(cb_ErstelltVon, m_t);
    } catch (const std::exception& e) {
        // A failure here does not end the loading; the head is still read, with whatever entries
        // the box has by then.
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFInventur_HE_Kopf.FormShow()"), QStringLiteral("Problem beim Ermitteln der Mitarbeiter."),
                                        fehlerText(e), &e);
    }
    // Reset before the read, so that a failed reload does not leave the flag of an earlier success
    // standing.
    m_geladen = false;
    THEKopf k;
    try {
        TInventurHE he(m_t);
        if (Modus == 2) {
            k.Nummer = he._Neue_Kopfnummer();
            k.Jahr = QDate::currentDate().year();
            k.ErstelltAm = QDateTime::currentDateTime();
            // Taken over at once, since _Speichern writes the head and makes the lines under
            // ListenNr.
            ListenNr = k.Nummer;
        } else if (!he._Kopf_Lesen(ListenNr, k)) {
            // Caught just below, so a list that does not exist takes the same way out as a
            // database error.
            throw std::runtime_error("Die Liste ist nicht vorhanden.");
        }
    } catch (const std::exception& e) {
        const QString meldung =
            QStringLiteral("Die Inventurzählliste \"%1\" konnte nicht geöffnet werden.\r\n").arg(ListenNr) + fehlerText(e);
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("FQuorForm_MVShow"), meldung, fehlerText(e), &e);
        else
            mv::vcl::messageDlg(meldung, mv::vcl::MsgType::Error, mv::vcl::mbOK);
        btn_Speichern->setEnabled(false);
        return false;
    }
    edt_Nummer->setText(QString::number(k.Nummer));
    zeigen(k);
    // Taken from the fields and not from k, so adjustments made for display do not count as input.
    // A stored year of 0 is shown as 2000 and m_stand holds 2000 too, so Kopf_Geaendert stays
    // false.
    m_stand = eingaben();
    // the degree option counts only when the lines are made
    for (QRadioButton* rb : {rb_Begonnen, rb_BegonnenUndFertig, rb_NurFertig})
        rb->setEnabled(Modus == 2);
    m_geladen = true;
    return true;
}

// Fills just the five values the user can edit; number and creation time keep their defaults, so
// the result is no complete head to write.
THEKopf TFInventur_HE_Kopf::eingaben() const
{
    THEKopf k;
    k.Jahr = edt_Jahr->value();
    k.ErstelltVonPersNr = cb_ErstelltVon->currentData().isValid() ? cb_ErstelltVon->currentData().toInt() : -1;
    k.Titel = edt_Titel->text().trimmed();
    k.TitelPda = edt_TitelPda->text().trimmed();
    k.Bemerkung = mem_Bemerkung->toPlainText();
    return k;
}

void TFInventur_HE_Kopf::zeigen(const THEKopf& k)
{
    // Uses the limits of the spin box: 1999 becomes 2000, 2024 stays.
    edt_Jahr->setValue(qBound(2000, k.Jahr, 9999));
    const int i = cb_ErstelltVon->findData(k.ErstelltVonPersNr);
    // findData gives -1 for an employee who is not in the box, and qMax turns that into 0, the
    // blank entry.
    cb_ErstelltVon->setCurrentIndex(qMax(0, i));
    edt_Titel->setText(k.Titel);
    edt_TitelPda->setText(k.TitelPda);
    mem_Bemerkung->setPlainText(k.Bemerkung);
}

// Compares the fields with m_stand; the degree option is left out, as it is not part of the head.
bool TFInventur_HE_Kopf::Kopf_Geaendert() const
{
    if (!m_geladen)
        return false;
    const THEKopf a = eingaben();
    return a.Jahr != m_stand.Jahr || a.ErstelltVonPersNr != m_stand.ErstelltVonPersNr || a.Titel != m_stand.Titel
        || a.TitelPda != m_stand.TitelPda || a.Bemerkung != m_stand.Bemerkung;
}

bool TFInventur_HE_Kopf::_Speichern()
{
    if (!m_geladen)
        return false;
    THEKopf k;
    TInventurHE he(m_t);
    // An existing list starts from its stored head, so values without a field in this dialog are
    // passed on to the write instead of defaults.
    if (Modus != 2)
        he._Kopf_Lesen(ListenNr, k);
    const THEKopf e = eingaben();
    k.Nummer = ListenNr;
    k.Jahr = e.Jahr;
    k.ErstelltVonPersNr = e.ErstelltVonPersNr;
    k.Titel = e.Titel;
    k.TitelPda = e.TitelPda;
    k.Bemerkung = e.Bemerkung;
    he._Kopf_Schreiben(k, Modus == 2);
    if (Modus == 2 && ListenNr >= 0) {
        mv::vcl::WaitCursor sanduhr;
        pb_Fortschritt->setValue(0);
        pb_Fortschritt->setVisible(true);
        lbl_Status->setText(QStringLiteral("Daten für Inventurliste %1 ermitteln ... bitte warten").arg(ListenNr));
        // Lets the label and the bar be painted before the long call below keeps the event loop
        // busy.
        QCoreApplication::processEvents();
        const THEAuswahl auswahl = rb_NurFertig->isChecked()           ? THEAuswahl::NurFertig
                                   : rb_BegonnenUndFertig->isChecked() ? THEAuswahl::BegonnenUndFertig
                                                                       : THEAuswahl::Begonnen;
        bool ersterSchritt = true;
        const TErgebnis<int> erzeugt = he._ErzeugeInventurZaehlliste(ListenNr, auswahl, [&](int zeile, int zeilen) {
            // The total is known only from the first call on, so the maximum is set there, once.
            // With 3 lines and zeile running 0, 1, 2 the bar shows 1, 2, 3 and ends full.
            if (ersterSchritt) {
                ersterSchritt = false;
                pb_Fortschritt->setMaximum(zeilen);
                lbl_Status->setText(QStringLiteral("Daten in Inventurliste %1 übernehmen ... bitte warten").arg(ListenNr));
            }
            pb_Fortschritt->setValue(zeile + 1);
        });
        pb_Fortschritt->setVisible(false);
        lbl_Status->clear();
        // the head is written: a failure is shown and the list kept as far as it got
        _Ergebnis_Zeigen(erzeugt, QStringLiteral("_ErzeugeInventurZaehlliste"));
    }
    // From here on the saved input is the state to compare with. The dialog closes with OK even if
    // making the lines reported an error, because the head exists and the caller needs its number.
    m_stand = e;
    setModalResult(mv::vcl::mrOk);
    return true;
}

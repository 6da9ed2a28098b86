// The forecast settings list and its dialog.
#include "disposition/forecast/fforecaststamm.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;
using namespace mv::vcl;

// --- the settings dialog ------------------------------------------------------------------

TFForeCast_Stamm_IU::TFForeCast_Stamm_IU(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FForeCast_Stamm_IU"));
    setClassName(QStringLiteral("TFForeCast_Stamm_IU"));
    setCaption(QStringLiteral("Einstellung Artikel im ForeCast"));
    // Passing this window as parent installs the layout on it, so the labels, the form rows and
    // the button row added below are laid out in the order of the addLayout and addWidget calls.
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Einstellung Artikel im ForeCast"), this));
    v->addWidget(new QLabel(QStringLiteral("Setzen Sie hier Einstellungen zum Artikel für den ForeCast."), this));
    auto* f = new QFormLayout;
    lbl_Artikelnummer = benannt(new QLabel(this), "lbl_Artikelnummer");
    lbl_Bezeichnung = benannt(new QLabel(this), "lbl_Bezeichnung");
    AdvEdit_Planungshorizont = benannt(new QLineEdit(this), "AdvEdit_Planungshorizont");
    AdvEdit_Fixierungshorizont = benannt(new QLineEdit(this), "AdvEdit_Fixierungshorizont");
    f->addRow(QStringLiteral("Artikelnummer"), lbl_Artikelnummer);
    f->addRow(QStringLiteral("Bezeichnung"), lbl_Bezeichnung);
    // Puts an edit and its unit label side by side. The returned layout has no parent yet; addRow
    // below hands it to the form layout, which then owns it.
    auto tage = [this](QLineEdit* e) {
        auto* h = new QHBoxLayout;
        h->addWidget(e);
        h->addWidget(new QLabel(QStringLiteral("Tag(e)"), this));
        return h;
    };
    f->addRow(QStringLiteral("Planungshorizont"), tage(AdvEdit_Planungshorizont));
    f->addRow(QStringLiteral("Fixierungshorizont"), tage(AdvEdit_Fixierungshorizont));
    v->addLayout(f);
    auto* b = new QHBoxLayout;
    AdvGlowBtn_Speichern = fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_Speichern"), QStringLiteral("Speichern"));
    AdvGlowBtn_Abbrechen = fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_Abbrechen"), QStringLiteral("Abbrechen"));
    b->addWidget(AdvGlowBtn_Speichern);
    b->addWidget(AdvGlowBtn_Abbrechen);
    v->addLayout(b);
    connect(AdvGlowBtn_Speichern, &QPushButton::clicked, this, &TFForeCast_Stamm_IU::AdvGlowBtn_SpeichernClick);
    // Cancelling only sets the modal result. The edits keep whatever was typed, and
    // _ForeCast_Einstellung_Bearbeiten does not read them for this result.
    connect(AdvGlowBtn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// Surrounding blanks are tolerated, so " 3 " gives 3. toInt reports failure through ok for text
// such as "1,5" and also for a number too large for an int, and both end as 0 just like "-2".
int TFForeCast_Stamm_IU::Horizont(const QString& Text)
{
    bool ok = false;
    const int n = Text.trimmed().toInt(&ok);
    return ok && n >= 0 ? n : 0;
}

// Input is never refused here: each edit is rewritten as the number it will count as, so "1,5"
// becomes "0", and the dialog then closes with OK.
void TFForeCast_Stamm_IU::AdvGlowBtn_SpeichernClick()
{
    for (QLineEdit* e : {AdvEdit_Planungshorizont, AdvEdit_Fixierungshorizont})
        e->setText(QString::number(Horizont(e->text())));
    setModalResult(mrOk);
}

// Escape goes through the cancel button, so key and click end the dialog by one path with
// mrCancel. The return keeps the base class from handling the same key again.
void TFForeCast_Stamm_IU::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        AdvGlowBtn_Abbrechen->click();
        return;
    }
    TFQuorForm_MV::keyPressEvent(e);
}

// Both horizons are in and out parameters: they fill the edits and are overwritten only when the
// dialog ends with mrOk. After any other result the caller's values are unchanged, and the modal
// result tells the two cases apart.
int _ForeCast_Einstellung_Bearbeiten(const QString& TeileNr, const QString& Bezeichnung, int& Planungshorizont,
                                     int& Fixierungshorizont)
{
    // The dialog is created without an owner, so this function has to release it itself through
    // free() below.
    auto* d = new TFForeCast_Stamm_IU(nullptr);
    d->lbl_Artikelnummer->setText(TeileNr);
    d->lbl_Bezeichnung->setText(Bezeichnung);
    d->AdvEdit_Planungshorizont->setText(QString::number(Planungshorizont));
    d->AdvEdit_Fixierungshorizont->setText(QString::number(Fixierungshorizont));
    const int ergebnis = d->showModal();
    if (ergebnis == mrOk) {
        // The texts must be read before free() releases the edits. Converting them again does no
        // harm, because a number already normalised by the save button yields itself.
        Planungshorizont = TFForeCast_Stamm_IU::Horizont(d->AdvEdit_Planungshorizont->text());
        Fixierungshorizont = TFForeCast_Stamm_IU::Horizont(d->AdvEdit_Fixierungshorizont->text());
    }
    d->free();
    return ergebnis;
}

// The module gets the dialog as a function pointer and so needs no knowledge of the window class.
// An empty function passed to the same setter removes it again, as the tests do on tear-down.
void ForeCast_Fenster_Einrichten()
{
    TDM_ForeCast::_Fenster_Setzen(&_ForeCast_Einstellung_Bearbeiten);
}

// --- the list ----------------------------------------------------------------------------

TFForeCast_Stamm::TFForeCast_Stamm(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFForeCast_Stamm"), QStringLiteral("Grundeinstellungen Artikel im ForeCast"),
                     QStringLiteral("Übersicht über die Grundeinstellungen der Artikel im ForeCast mit Anzeige der "
                                    "Planungsdaten (Planungshorizont & Fixierungshorizont)."));
    // the window's name as rights and layouts know it
    setObjectName(QStringLiteral("FForeCast_Stamm"));
    setCaption(QStringLiteral("ForeCast - Stammdaten"));
    resize(700, 500);
    // The program-wide module is preferred, so hooks set on it also apply to this window. Only
    // when there is none does the window create its own, passing itself as owner.
    m_modul = DM_ForeCast ? DM_ForeCast : new TDM_ForeCast(this);
    wowDBGrid_ForeCastArtikel = grd_Liste;
    wowDBGrid_ForeCastArtikel->setObjectName(QStringLiteral("wowDBGrid_ForeCastArtikel"));

    AdvEdit_ArtikelNr = benannt(new QLineEdit(this), "AdvEdit_ArtikelNr");
    AdvEdit_ArtikelNr->setMaxLength(40);
    Filterfeld(QStringLiteral("Teilenummer"), AdvEdit_ArtikelNr);
    AdvGlowBtn_ArtikelListe = fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_ArtikelListe"), QStringLiteral("..."));
    Filterfeld(QString(), AdvGlowBtn_ArtikelListe);
    SBFilterloeschen = fensterbau::knopf(this, QStringLiteral("SBFilterloeschen"), QStringLiteral("X"));
    SBFilterloeschen->setToolTip(QStringLiteral("Filter zurücksetzen"));
    Filterfeld(QString(), SBFilterloeschen);
    lbl_Bezeichnung = benannt(new QLabel(this), "lbl_Bezeichnung");
    Filterfeld(QStringLiteral("Bezeichnung:"), lbl_Bezeichnung);
    // The list's refresh button doubles as the filter button: both names point to one widget, so
    // starting the filter and refreshing are the same action.
    btFilterStarten = btn_Aktualisieren;
    btFilterStarten->setObjectName(QStringLiteral("btFilterStarten"));

    Spalte(QStringLiteral("TEILENR"), QStringLiteral("Artikel-Nr."));
    Spalte(QStringLiteral("ARTIKELBEZ"), QStringLiteral("Bezeichnung"));
    Spalte(QStringLiteral("PLANUNGSHORIZONT"), QStringLiteral("Planungshorizont"));
    Spalte(QStringLiteral("FIXIERUNGSHORIZONT"), QStringLiteral("Fixierungshorizont"));
    // NUMMER identifies a row although no column shows it; zeilenHolen puts it into every row so
    // that aktuelle() can find the matching record.
    Schluessel_Setzen(QStringLiteral("FORECAST_STAMM"), QStringLiteral("NUMMER"));
    // the list's actions under the names and texts the rights know
    const QList<std::tuple<QAction*, QPushButton**, const char*, QString>> aktionen{
        {Action_Neu, &AdvGlowBtn_Hinzufuegen, "AdvGlowBtn_Hinzufuegen", QStringLiteral("Hinzufügen")},
        {Action_Aendern, &AdvGlowBtn_Bearbeiten, "AdvGlowBtn_Bearbeiten", QStringLiteral("Bearbeiten")},
        {Action_Loeschen, &AdvGlowBtn_Entfernen, "AdvGlowBtn_Entfernen", QStringLiteral("Entfernen")}};
    // These three pointers must be set before the loop, which reaches the buttons through the
    // member addresses stored in the list above.
    AdvGlowBtn_Hinzufuegen = btn_Neu;
    AdvGlowBtn_Bearbeiten = btn_Aendern;
    AdvGlowBtn_Entfernen = btn_Loeschen;
    for (const auto& [aktion, knopf, name, text] : aktionen) {
        aktion->setText(text);
        (*knopf)->setObjectName(QLatin1String(name));
        Aktion_Anbieten(aktion, true);
    }
    AdvGlowBtn_Close = btn_Schliessen;
    AdvGlowBtn_Close->setObjectName(QStringLiteral("AdvGlowBtn_Close"));
    Zeilen_Aus([this] { return zeilenHolen(); });

    connect(SBFilterloeschen, &QPushButton::clicked, this, [this] { AdvEdit_ArtikelNr->clear(); });
    connect(AdvGlowBtn_ArtikelListe, &QPushButton::clicked, this, [this] {
        QString nr, name, meh;
        // The filter changes only if the selection was confirmed and returned a number that is not
        // blank; otherwise number and description stay as they were.
        if (_Artikelliste_Oeffnen(this, true, 0, nr, name, meh) && !nr.trimmed().isEmpty()) {
            AdvEdit_ArtikelNr->setText(nr.trimmed());
            lbl_Bezeichnung->setText(name);
        }
    });
}

void TFForeCast_Stamm::FormCreate()
{
    // The base class goes first, so that switching the actions off has the last word.
    TFListenfenster::FormCreate();
    // the actions wait for the first listing
    knoepfe(false);
}

QString TFForeCast_Stamm::artikelNr() const { return AdvEdit_ArtikelNr->text(); }
void TFForeCast_Stamm::setArtikelNr(const QString& nr) { AdvEdit_ArtikelNr->setText(nr); }
// Can be invoked by name, so a caller that knows only the meta-object sets the property ArtikelNr
// first and then loads the list with it.
void TFForeCast_Stamm::_Artikel_Laden() { _Aktualisieren(); }
void TFForeCast_Stamm::_Aktualisieren() { Aktualisieren(); }

void TFForeCast_Stamm::knoepfe(bool an)
{
    for (QAction* a : {Action_Neu, Action_Aendern, Action_Loeschen})
        a->setEnabled(an);
}

// Fetches the rows for the grid and keeps the same records in m_zeilen for aktuelle(). An empty
// list is a valid result, while nullopt says that reading failed.
std::optional<QList<QVariantMap>> TFForeCast_Stamm::zeilenHolen()
{
    // The actions go off before the read and are not switched on here; that is left to Geladen(),
    // so a failed read does not enable them from this function.
    knoepfe(false);
    try {
        m_zeilen = m_modul->_ForeCast_Stamm_Artikel(AdvEdit_ArtikelNr->text());
    } catch (const std::exception& e) {
        // Without this, aktuelle() could still return a record of an earlier listing.
        m_zeilen.clear();
        messageDlg(QStringLiteral("Die ForeCast-Daten konnten nicht gelesen werden.\r\n") + QString::fromUtf8(e.what()),
                   MsgType::Error, mbOK);
        return std::nullopt;
    }
    // The keys have to match the column names given in the constructor.
    QList<QVariantMap> l;
    for (const TForeCastStamm& s : m_zeilen)
        l << QVariantMap{{"NUMMER", s.Nummer},
                         {"TEILENR", s.TeileNr},
                         {"ARTIKELBEZ", s.Artikelbez},
                         {"PLANUNGSHORIZONT", s.Planungshorizont},
                         {"FIXIERUNGSHORIZONT", s.Fixierungshorizont}};
    return l;
}

// The actions come on even for an empty list, because adding must be possible there. Edit and
// remove then do nothing, since aktuelle() returns null.
void TFForeCast_Stamm::Geladen()
{
    knoepfe(true);
}

// Without a current row the default -1 is searched for, which leads to null unless a record has
// that number. The pointer refers into m_zeilen and is valid only until the next load, so callers
// must finish with it before Aktualisieren().
const TForeCastStamm* TFForeCast_Stamm::aktuelle() const
{
    const int nummer = Aktuelle_Zeile().value(QStringLiteral("NUMMER"), -1).toInt();
    for (const TForeCastStamm& s : m_zeilen)
        if (s.Nummer == nummer)
            return &s;
    return nullptr;
}

void TFForeCast_Stamm::AdvGlowBtn_HinzufuegenClick()
{
    Neu();
}

void TFForeCast_Stamm::AdvGlowBtn_BearbeitenClick()
{
    Aendern();
}

void TFForeCast_Stamm::AdvGlowBtn_EntfernenClick()
{
    Loeschen();
}

// Mode 0 is called with empty texts; the module has the article chosen through its own hook. The
// number is passed by reference, and if it is still negative afterwards there is nothing to locate
// and the list stays as it is.
void TFForeCast_Stamm::Satz_Neu()
{
    int nummer = -1;
    _Ergebnis_Zeigen(m_modul->_ForeCast_Stamm_IUD(0, nummer, QString(), QString(), QStringLiteral("A")),
                     QStringLiteral("TDM_ForeCast._ForeCast_Stamm_IUD()"));
    if (nummer < 0)
        return;
    // The reload has to come first, because Locate can only find the new row once the grid
    // contains it.
    Aktualisieren();
    wowDBGrid_ForeCastArtikel->Locate(QStringLiteral("NUMMER"), nummer);
}

void TFForeCast_Stamm::Satz_Aendern(const QString&)
{
    const TForeCastStamm* s = aktuelle();
    if (!s)
        return;
    // A copy, because the module takes the number by reference and the record in m_zeilen is
    // const.
    int nummer = s->Nummer;
    // the list shows what was saved
    if (_Ergebnis_Zeigen(m_modul->_ForeCast_Stamm_IUD(1, nummer, s->Artikelbez, s->TeileNr, QStringLiteral("A")),
                         QStringLiteral("TDM_ForeCast._ForeCast_Stamm_IUD()")))
        Aktualisieren();
}

// The module is first called unconfirmed and answers with a question instead of deleting.
// _Mit_Rueckfrage puts that question to the user and, after a yes, calls the function again with
// ja set to true.
void TFForeCast_Stamm::Satz_Loeschen(const QString&)
{
    const TForeCastStamm* s = aktuelle();
    if (!s)
        return;
    int nummer = s->Nummer;
    const QString routine = QStringLiteral("TDM_ForeCast._ForeCast_Stamm_IUD()");
    const TErgebnis<> r = _Mit_Rueckfrage(
        [&](bool ja) {
            return m_modul->_ForeCast_Stamm_IUD(3, nummer, s->Artikelbez, s->TeileNr, QStringLiteral("A"), ja);
        },
        routine);
    _Ergebnis_Zeigen(r, routine);
    // The list is reloaded after errors as well, so it shows what the table holds. Only a
    // cancelled removal leaves it untouched.
    if (r.art() != TErgebnisBasis::Abgebrochen)
        Aktualisieren();
}

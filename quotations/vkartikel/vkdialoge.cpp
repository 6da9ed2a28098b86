/*
 * Builds four small dialogs in code, and shows the outcome of creating a pre-calculation article.
 * Each constructor creates its widgets and connects the buttons; the caller sets inputs such as
 * ArtikelExistiert or Pruefmodus before the user answers. The answer lies in plain fields of the
 * dialog, beside a modal result, and is read once the dialog has ended. In the two dialogs that
 * can be cancelled, Abgebrochen starts as true and turns false only through "Übernehmen", so
 * closing the window by other means counts as cancelled.
 */
#include "quotations/vkartikel/vkdialoge.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "articles/daten/dataartikel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/util/texte.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "quotations/vorkalk/datavorkalk.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// The main Return key and the keypad's Enter are two different key codes in Qt; both have to
// confirm.
bool istEnter(QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

// --- TFArtikelNeu ---------------------------------------------------------------------------

TFArtikelNeu::TFArtikelNeu(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("TFArtikelNeu"));
    const QString titel = QStringLiteral("Neuer Artikel: Artikelnummer");
    setCaption(titel);
    auto* l = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("<b>") + titel + QStringLiteral("</b>"), this);
    l->addWidget(kopf);
    auto* text = new QLabel(
        QStringLiteral("Es wird ein neuer Artikel mit der angegebenen Artikelnummer erzeugt. Bitte bestätigen Sie die von "
                       "Moltrevo vorgegebene Artikelnummer oder geben Sie eine eigene Artikelnummer ein. Bitte beachten "
                       "Sie: Die Artikelnummer ist auf 40 Zeichen beschränkt."),
        this);
    text->setWordWrap(true);
    l->addWidget(text);
    l->addWidget(new QLabel(QStringLiteral("Artikelnummer für neuen Artikel"), this));
    edt_NeuArtikelNr = benannt(new QLineEdit(this), "edt_NeuArtikelNr");
    // The limit is the one named in the text above. QLineEdit also cuts longer text passed to
    // setText, so it holds for a proposed number too.
    edt_NeuArtikelNr->setMaxLength(40);
    // textEdited fires for the user's typing and not for setText, so writing the upper-case text
    // back does not call this handler again. setText moves the cursor to the end, hence the saved
    // position: typing "b" between "A" and "C" leaves the cursor at 2, after the "B", and not at
    // 3.
    connect(edt_NeuArtikelNr, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int c = edt_NeuArtikelNr->cursorPosition();
        edt_NeuArtikelNr->setText(t.toUpper());
        edt_NeuArtikelNr->setCursorPosition(c);
    });
    l->addWidget(edt_NeuArtikelNr);
    auto* knoepfe = new QHBoxLayout;
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"),
                                      QStringLiteral("Artikel mit angegebener Artikelnummer erzeugen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"),
                                    QStringLiteral("Artikelanlage abbrechen"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    l->addLayout(knoepfe);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { btn_AbbrechenClick(); });
    // created by name: the proposal and the mode come as its key
    const TFormularSchluessel schluessel = _Formularschluessel(this);
    // This has to come after the widgets are made, because _Setze_ArtikelNr writes into the line
    // edit. A blank key leaves the field empty.
    if (!schluessel.Schluessel.trimmed().isEmpty())
        _Setze_ArtikelNr(schluessel.Schluessel.trimmed());
    // An empty or non-numeric second key part makes toInt return 0 with ok false. Without the test
    // that 0 would switch from the default mode 2 to the check against the article master.
    bool ok = false;
    const int modus = schluessel.Schluessel_2.trimmed().toInt(&ok);
    if (ok)
        _Setze_Pruefmodus(modus);
}

void TFArtikelNeu::_Setze_Pruefmodus(int Modus)
{
    if (Modus >= 0 && Modus <= 2)
        Pruefmodus = Modus;
}

// Fills the result field as well as the line edit, so NeueArtikelNr can hold a number nobody has
// confirmed yet; Abgebrochen tells the two states apart. The proposal keeps its case, as setText
// does not trigger the upper-case handler.
void TFArtikelNeu::_Setze_ArtikelNr(const QString& Nummer)
{
    NeueArtikelNr = Nummer;
    edt_NeuArtikelNr->setText(Nummer);
}

QVariantList TFArtikelNeu::Auswahl_Zeilen() const
{
    // NeueArtikelNr may already contain the mere proposal, so the flag decides and not whether the
    // number is empty.
    if (Abgebrochen)
        return {};
    return {QVariantMap{{QStringLiteral("ARTIKELNR"), NeueArtikelNr}}};
}

// Runs the checks one after the other; the first that fails returns with the dialog still open and
// the result fields unchanged. Only a number that passes all of them reaches the assignments at
// the end.
void TFArtikelNeu::btn_UebernehmenClick()
{
    const QString nr = edt_NeuArtikelNr->text().trimmed();
    // The trimmed text goes back into the field, so the user sees exactly the number that is
    // checked and taken.
    edt_NeuArtikelNr->setText(nr);
    if (nr.isEmpty()) {
        messageDlg(QStringLiteral("Bitte geben Sie eine Artikelnummer ein."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Only mode 0 asks the article master. In the other modes, or when _dataArtikel is null, a
    // ready result of false takes the place of the lookup, so the code below needs no second path.
    const TErgebnis<bool> vorhanden =
        Pruefmodus == 0 && _dataArtikel ? _dataArtikel->_Artikel_Vorhanden(nr) : TErgebnis<bool>(false);
    // A failed lookup must end here, since the next step dereferences the result and needs a value
    // in it.
    if (!_Ergebnis_Zeigen(vorhanden, QStringLiteral("T_dataArtikel._Artikel_Vorhanden()")))
        return;
    if (*vorhanden) {
        messageDlg(QStringLiteral("Die angegebene Artikelnummer existiert bereits.\r\nBitte geben Sie eine andere "
                                  "Artikelnummer ein."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Mode 1 looks among the pre-calculation articles instead. Mode 2 matches neither this
    // condition nor the one above and so does no lookup at all.
    if (Pruefmodus == 1 && _dataVorkalk && _dataVorkalk->_VkArtikel_Existiert(nr)) {
        messageDlg(QStringLiteral("Die angegebene Vorkalkulationsartikelnummer existiert bereits.\r\nBitte geben Sie "
                                  "eine andere Vorkalkulationsartikelnummer ein."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // no apostrophe at all, also not a doubled one: the number goes into
    // file names, report parameters and other programs' exports
    if (nr.contains(QLatin1Char('\''))) {
        // contains() has already decided the refusal. The helper receives a bare apostrophe
        // instead of the number, and nothing it returns is used.
        _Pruefe_Hochkomma(QStringLiteral("'"), true, QStringLiteral("Die Artikelnummer"));
        edt_NeuArtikelNr->setFocus();
        return;
    }
    // From here on Auswahl_Zeilen returns the row. The number is stored again because the user may
    // have changed the proposal: "A-1" proposed and "A-2" typed gives "A-2".
    Abgebrochen = false;
    NeueArtikelNr = nr;
    setModalResult(mv::vcl::mrOk);
    // A dialog shown non-modally is closed explicitly; for a modal one the modal result is relied
    // on to end it.
    if (!isModal())
        close();
}

void TFArtikelNeu::btn_AbbrechenClick()
{
    // Set again although true is the initial value, so that a dialog object used a second time
    // does not keep an earlier confirmation. NeueArtikelNr is left as it is.
    Abgebrochen = true;
    setModalResult(mv::vcl::mrCancel);
    if (!isModal())
        close();
}

// Receives the keys that the focused child widget did not accept. Enter and Escape run the same
// handlers as the buttons, so the checks apply to them too, and they are not passed on to the base
// class.
void TFArtikelNeu::keyPressEvent(QKeyEvent* e)
{
    if (istEnter(e)) {
        btn_UebernehmenClick();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        btn_AbbrechenClick();
        return;
    }
    mv::vcl::Form::keyPressEvent(e);
}

// --- TFVkArtikel_In_Stamm ---------------------------------------------------------------------

TFVkArtikel_In_Stamm::TFVkArtikel_In_Stamm(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("TFVkArtikel_In_Stamm"));
    const QString text = QStringLiteral("Wählen Sie hier aus, welche Daten des Vorkalkulations-Artikels\r\nin den "
                                        "Artikelstamm übernommen werden sollen.");
    setCaption(text);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(text, this));
    auto* gruppe = new QGroupBox(QStringLiteral(" Auswahl "), this);
    auto* g = new QVBoxLayout(gruppe);
    cbKopfdaten = benannt(new QCheckBox(QStringLiteral("Kopfdaten (Bezeichnung, Kunde, Bemerkung usw.)"), gruppe),
                          "cbKopfdaten");
    cbStueckliste = benannt(new QCheckBox(QStringLiteral("Stückliste mit darin befindlichen Teilen."), gruppe),
                            "cbStueckliste");
    cbArbeitsplan = benannt(
        new QCheckBox(QStringLiteral("Arbeitsplan des Artikels und Arbeitspläne der Stücklistenteile."), gruppe),
        "cbArbeitsplan");
    // Everything starts ticked, so confirming at once takes over all three parts. The bool fields
    // stay false until "Übernehmen" copies the ticks into them.
    for (QCheckBox* c : {cbKopfdaten, cbStueckliste, cbArbeitsplan}) {
        c->setChecked(true);
        g->addWidget(c);
    }
    l->addWidget(gruppe);
    lbArtikel_in_Stammdaten =
        benannt(new QLabel(QStringLiteral("Dieser Artikel existiert bereits in den Stammdaten!"), this),
                "lbArtikel_in_Stammdaten");
    lbArtikel_in_Stammdaten->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lbArtikel_in_Stammdaten->setVisible(false);
    l->addWidget(lbArtikel_in_Stammdaten);
    auto* knoepfe = new QHBoxLayout;
    btUebernehmen = mv::vcl::button(this, QStringLiteral("btUebernehmen"), QStringLiteral("Übernehmen"));
    btAbbrechen = mv::vcl::button(this, QStringLiteral("btAbbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(btUebernehmen);
    knoepfe->addWidget(btAbbrechen);
    l->addLayout(knoepfe);
    connect(btUebernehmen, &QPushButton::clicked, this, [this] { btUebernehmenClick(); });
    connect(btAbbrechen, &QPushButton::clicked, this, [this] { btAbbrechenClick(); });
}

// The notice is decided here and not in the constructor, because the caller can set
// ArtikelExistiert only once the object exists. A change made while the dialog is already visible
// takes effect at the next show event.
void TFVkArtikel_In_Stamm::showEvent(QShowEvent* e)
{
    lbArtikel_in_Stammdaten->setVisible(ArtikelExistiert);
    mv::vcl::Form::showEvent(e);
}

// Copies the ticks into the fields that Gewaehlt() reads. The result is mrOk even with nothing
// ticked, so a caller has to ask Gewaehlt() and not rely on the modal result alone.
void TFVkArtikel_In_Stamm::btUebernehmenClick()
{
    Abgebrochen = false;
    Kopfdaten = cbKopfdaten->isChecked();
    Stueckliste = cbStueckliste->isChecked();
    Arbeitsplan = cbArbeitsplan->isChecked();
    setModalResult(mv::vcl::mrOk);
    if (!isModal())
        close();
}

std::optional<vkartikel::Uebernahme> TFVkArtikel_In_Stamm::Gewaehlt() const
{
    // Both cases give the caller nothing to do, so they share one answer. With only cbStueckliste
    // ticked the result has stueckliste true and the other two false.
    if (Abgebrochen || !(Kopfdaten || Stueckliste || Arbeitsplan))
        return std::nullopt;
    vkartikel::Uebernahme u;
    u.kopfdaten = Kopfdaten;
    u.stueckliste = Stueckliste;
    u.arbeitsplan = Arbeitsplan;
    return u;
}

void TFVkArtikel_In_Stamm::btAbbrechenClick()
{
    // The three selection fields keep the values of an earlier confirmation; Gewaehlt() therefore
    // tests this flag as well.
    Abgebrochen = true;
    setModalResult(mv::vcl::mrCancel);
    if (!isModal())
        close();
}

void TFVkArtikel_In_Stamm::keyPressEvent(QKeyEvent* e)
{
    if (istEnter(e)) {
        btUebernehmenClick();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        btAbbrechenClick();
        return;
    }
    mv::vcl::Form::keyPressEvent(e);
}

// --- TFVkArtikel_Uebernahme_Artikelstamm ---------------------------------------------------------

TFVkArtikel_Uebernahme_Artikelstamm::TFVkArtikel_Uebernahme_Artikelstamm(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("TFVkArtikel_Uebernahme_Artikelstamm"));
    setCaption(QStringLiteral("Übernahme Vorkalkulationsartikel in Artikelstamm"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(
        QStringLiteral("Der/Die folgende(n) Artikel wurden von der Vorkalkulation in den Artikelstamm übernommen:"), this));
    mem_ArtikelListe = benannt(new QPlainTextEdit(this), "mem_ArtikelListe");
    mem_ArtikelListe->setReadOnly(true);
    // The stretch factor gives the list all the spare height when the window grows.
    l->addWidget(mem_ArtikelListe, 1);
    btn_OK = mv::vcl::button(this, QStringLiteral("btn_OK"), QStringLiteral("OK"));
    l->addWidget(btn_OK, 0, Qt::AlignRight);
    connect(btn_OK, &QPushButton::clicked, this, [this] {
        setModalResult(mv::vcl::mrOk);
        if (!isModal())
            close();
    });
}

// Replaces the whole list instead of adding to it. Trimming drops a line break at the end, so
// "A1\nA2\n" shows no empty last line, and Liste() returns the same trimmed text.
void TFVkArtikel_Uebernahme_Artikelstamm::_Liste_Setzen(const QString& Text)
{
    m_liste = Text.trimmed();
    mem_ArtikelListe->setPlainText(m_liste);
}

// --- TFVKArtikel_KundeInAngPreisLst ----------------------------------------------------------------

TFVKArtikel_KundeInAngPreisLst::TFVKArtikel_KundeInAngPreisLst(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("TFVKArtikel_KundeInAngPreisLst"));
    const QString titel = QStringLiteral("Vorkalkulation Artikel: Übernahme Kunde in Angebotspreisliste");
    setCaption(titel);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("<b>") + titel + QStringLiteral("</b>"), this));
    auto* text = new QLabel(QStringLiteral("Der aktuell dem Vorkalkulationsartikel zugeordnete Kunde wurde geändert. "
                                           "Bitte legen Sie hier fest, inwiefern dieser Kunde den Preisen in der "
                                           "Angebotspreisliste zugeordnet werden soll."),
                            this);
    text->setWordWrap(true);
    l->addWidget(text);
    auto* gruppe = new QGroupBox(QStringLiteral("Auswahl"), this);
    auto* g = new QVBoxLayout(gruppe);
    rbn_Alle = benannt(new QRadioButton(QStringLiteral("Diesen Kunden allen Angebotspreisen zuordnen."), gruppe),
                       "rbn_Alle");
    rbn_AlleOhneKunde = benannt(
        new QRadioButton(QStringLiteral("Diesen Kunden allen Angebotspreisen ohne Kundenzuordnung zuordnen."), gruppe),
        "rbn_AlleOhneKunde");
    rbn_Manuell = benannt(new QRadioButton(QStringLiteral("Kundenzuordnung manuell durchführen."), gruppe),
                          "rbn_Manuell");
    // Checked before the handlers are connected, so Auswahl is not written here; its initial value
    // 2 has to match this button.
    rbn_Manuell->setChecked(true);
    // The position in the loop becomes the value of Auswahl: 0 for rbn_Alle, 1 for
    // rbn_AlleOhneKunde, 2 for rbn_Manuell. Reordering the list would change what callers read.
    int wert = 0;
    for (QRadioButton* r : {rbn_Alle, rbn_AlleOhneKunde, rbn_Manuell}) {
        g->addWidget(r);
        // wert is captured by value, so each button keeps its own number. Changing the choice
        // toggles two buttons, one off and one on; without the test the one switched off would
        // write its number too.
        connect(r, &QRadioButton::toggled, this, [this, wert](bool an) {
            if (an)
                Auswahl = wert;
        });
        ++wert;
    }
    g->addWidget(new QLabel(QStringLiteral("Achtung: Bestehende Zuordnungen werden überschrieben!"), gruppe));
    l->addWidget(gruppe);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    l->addWidget(btn_Uebernehmen, 0, Qt::AlignRight);
    // Auswahl already follows the radio buttons, so the click only has to end the dialog.
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] {
        setModalResult(mv::vcl::mrOk);
        if (!isModal())
            close();
    });
}

void TFVKArtikel_KundeInAngPreisLst::keyPressEvent(QKeyEvent* e)
{
    if (istEnter(e)) {
        // Goes through the button, so the key and the mouse share the one handler connected above.
        // Escape has no case here and goes to the base class.
        btn_Uebernehmen->click();
        return;
    }
    mv::vcl::Form::keyPressEvent(e);
}

bool _VkArtikel_Erzeugt(const TErgebnis<TVkArtikelErzeugt>& Ergebnis)
{
    // Without a value there is neither a Kostenfehler list nor an Erzeugt flag to read, so the
    // error is shown and the answer is false.
    if (!_Ergebnis_Zeigen(Ergebnis, QStringLiteral("T_dataVorkalk._VkArtikel_Erzeugen()")))
        return false;
    // the article stands; each default cost line that failed is shown
    for (const TErgebnis<>& fehler : Ergebnis->Kostenfehler)
        _Ergebnis_Zeigen(fehler, QStringLiteral("T_dataVorkalk"));
    // Failed cost lines do not change the answer: with two of them the user gets two messages, and
    // the function still returns Erzeugt.
    return Ergebnis->Erzeugt;
}

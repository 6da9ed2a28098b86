/*
 * Builds four modal forms of the invoice window in code and turns the user's clicks into values
 * that the caller reads once the form has closed. Each constructor lays out the widgets and
 * connects the buttons; accepting and cancelling set a modal result and close the form. The
 * invoice type is handed over through _Auswahl_Geben, while the other three forms leave their
 * answer in their own members. Two forms take data from the caller through _Setzen; the
 * cancellation form needs it before it is shown, because it builds its title in doShow. Cancelling
 * withdraws the choice or resets it to its empty value.
 */
#include "invoicing/dialoge/rechnungsdialoge.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/launcher/formuebergabe.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"

namespace {

} // namespace

// Each kind of invoice is one panel made by the option lambda and entered in m_optionen, the list
// that the click handlers and Auswahl work from. A kind added without the lambda would show on the
// form but could not be chosen.
TFRechTyp::TFRechTyp(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFRechTyp"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(QStringLiteral("Rechnung erstellen/umwandeln"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("Rechnung erstellen/umwandeln"));
    ip_Kopf->SetCaption(QStringLiteral("Legen Sie hier fest, welche Art von Rechnung Sie erstellen oder welche "
                                       "Umwandlung Sie durchführen wollen."));
    haupt->addWidget(ip_Kopf);
    // Builds panel, radio button and optional explanation, enters them in m_optionen and returns
    // the panel for its member. It captures the constructor's locals by reference, so it must not
    // be kept beyond the constructor.
    const auto option = [&](const char* name, const QString& knopf, const QString& text, const QString& code) {
        auto* panel = new QWidget(this);
        panel->setObjectName(QLatin1String(name));
        auto* l = new QVBoxLayout(panel);
        auto* rb = new QRadioButton(knopf, panel);
        // The first three letters, "pan", are cut off, so panNormal gets a button named rb_Normal.
        // A panel name with another prefix would lose its first three letters all the same.
        rb->setObjectName(QStringLiteral("rb_") + QLatin1String(name).mid(3));
        l->addWidget(rb);
        if (!text.isEmpty())
            l->addWidget(new QLabel(text, panel));
        haupt->addWidget(panel);
        m_optionen.append({panel, rb, code});
        // Qt makes radio buttons exclusive only among children of the same parent, and here each
        // sits alone in its panel. The loop does that job by hand: it checks the clicked button
        // and unchecks the others. The lambda holds this and rb by value because it runs long
        // after the constructor has ended.
        connect(rb, &QRadioButton::clicked, this, [this, rb] {
            for (const Option& o : m_optionen)
                o.knopf->setChecked(o.knopf == rb);
            // Only P->R changes the current invoice itself and reads "Umwandeln"; V->R copies the
            // template into a new invoice and so stays with "Erzeugen". The panel member is read
            // at click time, when the constructor has long set it.
            btn_Erzeugen->setText(rb == Auswahl(panNormalAusProforma) ? QStringLiteral("Umwandeln")
                                                                        : QStringLiteral("Erzeugen"));
        });
        return panel;
    };
    btn_Erzeugen = mv::vcl::button(this, QStringLiteral("btn_Erzeugen"), QStringLiteral("Erzeugen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    panNormal = option("panNormal", QStringLiteral("Neue Rechnung erzeugen"),
                       QStringLiteral("mit normaler kaufmännischer Abwicklung."), QStringLiteral("R"));
    panProformaRechnung = option("panProformaRechnung", QStringLiteral("Neue Proforma-Rechnung erzeugen"),
                                 QStringLiteral("mit nur deklarativen Charakter."), QStringLiteral("P"));
    panInterneRechnung = option("panInterneRechnung", QStringLiteral("Neue interne Rechnung"),
                                QStringLiteral("nur für interne Abrechnung"), QStringLiteral("I"));
    panVorlage = option("panVorlage", QStringLiteral("Neue Vorlagenrechnung erzeugen"),
                        QStringLiteral("zur Verwendung als Vorlage für z.B. monatliche Rechnungen."), QStringLiteral("V"));
    panGutschrift = option("panGutschrift", QStringLiteral("Korrekturrechnung für aktuelle Rechnung erzeugen"),
                           QStringLiteral("mit Bezug zur Rechnung."), QStringLiteral("G"));
    panGutschriftAllgemein = option("panGutschriftAllgemein", QStringLiteral("Allgemeine Korrekturrechnung erzeugen"),
                                    QStringLiteral("ohne Bezug zu einer Rechnung."), QStringLiteral("GA"));
    panNormalAusProforma = option("panNormalAusProforma",
                                  QStringLiteral("Aktuelle Proforma-Rechnung in normale Rechnung umwandeln"), QString(),
                                  QStringLiteral("P->R"));
    panRechnungAusVorlage = option("panRechnungAusVorlage", QStringLiteral("Neue Rechnung aus aktueller Vorlage erzeugen"),
                                   QStringLiteral("durch Kopieren des Vorlageninhaltes in eine normale Rechnung."),
                                   QStringLiteral("V->R"));
    // Auswahl can be used without a null check because option has already entered panNormal in the
    // list. setChecked emits no clicked signal, so the handler above does not run; the initial
    // button text already fits this choice.
    Auswahl(panNormal)->setChecked(true);
    auto* knoepfe = new QHBoxLayout();
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Erzeugen);
    knoepfe->addWidget(btn_Abbrechen);
    haupt->addLayout(knoepfe);
    btn_Erzeugen->setDefault(true);
    connect(btn_Erzeugen, &QPushButton::clicked, this, [this] { btn_ErzeugenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { btn_AbbrechenClick(); });
}

TFRechTyp::~TFRechTyp() = default;

// Finds the entry by comparing panel pointers and returns nullptr for a widget that is not one of
// the option panels. Callers passing anything else than the pan members must check the result.
QRadioButton* TFRechTyp::Auswahl(QWidget* Panel) const
{
    for (const Option& o : m_optionen)
        if (o.panel == Panel)
            return o.knopf;
    return nullptr;
}

// Hands over the choice before the modal result is set and the form closes, so that the caller
// finds it as soon as it carries on.
void TFRechTyp::btn_ErzeugenClick()
{
    TAuswahl wahl;
    // A hidden panel does not count even if its button is checked. panNormal is checked from the
    // start, so when the caller has hidden it and the user picks nothing else, wahl stays empty
    // although the result is mrOk.
    for (const Option& o : m_optionen)
        if (o.knopf->isChecked() && !o.panel->isHidden())
            wahl = TAuswahl(o.code);
    _Auswahl_Geben(this, wahl);
    setModalResult(mv::vcl::mrOk);
    close();
}

// Withdraws the choice in addition to setting mrCancel, so that a caller looking only at the
// choice also sees that nothing was picked.
void TFRechTyp::btn_AbbrechenClick()
{
    _Auswahl_Zuruecknehmen(this);
    setModalResult(mv::vcl::mrCancel);
    close();
}

TFRechnung_StornoDialog::TFRechnung_StornoDialog(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFRechnung_StornoDialog"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("Rechnung/Gutschrift stornieren"));
    ip_Kopf->SetCaption(QStringLiteral(
        "Sie beabsichtigen, die angegebene Rechnung/Gutschrift zu stornieren. Die Werte aller Positionen und somit auch "
        "der Gesamtwert der Rechnung/Gutschrift werden wertneutral gestellt. Bitte geben Sie eine Begründung für den "
        "Storno an. Diese wird den Vorspann eingetragen, wobei vorhandener Vorspanntext ersetzt wird."));
    // The caption is read back from the panel so that window and heading carry the same text;
    // SetTitle has to come first. Both are replaced in doShow once number and kind are known.
    setCaption(ip_Kopf->Title());
    haupt->addWidget(ip_Kopf);
    haupt->addWidget(new QLabel(QStringLiteral("Begründung (Bearbeiten mit F2)"), this));
    red_StornoGrund = new QTextEdit(this);
    red_StornoGrund->setObjectName(QStringLiteral("red_StornoGrund"));
    haupt->addWidget(red_StornoGrund, 1);
    auto* knoepfe = new QHBoxLayout();
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Uebernehmen->setToolTip(QStringLiteral("Storno-Begründung übernehmen und Stornierungsvorgang abschließen."));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    btn_Abbrechen->setToolTip(QStringLiteral("Stornierungsvorgang abbrechen."));
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    haupt->addLayout(knoepfe);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { btn_AbbrechenClick(); });
}

TFRechnung_StornoDialog::~TFRechnung_StornoDialog() = default;

// Only stores the values; the title is built from them in doShow. A call after the form is shown
// therefore changes nothing visible until the next showing.
void TFRechnung_StornoDialog::_Setzen(int RechNr, const QString& Art)
{
    m_nr = RechNr;
    m_art = Art;
}

void TFRechnung_StornoDialog::doShow()
{
    TFQuorForm_MV::doShow();
    // Only the kind "G" reads "Gutschrift", any other value reads "Rechnung". _Setzen(4711, "G")
    // gives "Gutschrift 4711 stornieren"; without _Setzen the defaults would give "Rechnung -1
    // stornieren".
    ip_Kopf->SetTitle((m_art == QLatin1String("G") ? QStringLiteral("Gutschrift") : QStringLiteral("Rechnung"))
                      + QStringLiteral(" ") + QString::number(m_nr) + QStringLiteral(" stornieren"));
    setCaption(ip_Kopf->Title());
}

void TFRechnung_StornoDialog::btn_UebernehmenClick()
{
    // A reason made only of spaces or line breaks counts as empty. The early return leaves the
    // form open and m_abgebrochen untouched, so the user can go on typing.
    if (red_StornoGrund->toPlainText().trimmed().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie eine Begründung an."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    // The text is kept as typed, with outer blanks and without formatting; trimming served the
    // check only. m_abgebrochen starts as true and becomes false only here, so closing the window
    // without accepting counts as cancelled.
    m_grund = red_StornoGrund->toPlainText();
    m_abgebrochen = false;
    setModalResult(mv::vcl::mrOk);
    close();
}

// Also clears a reason taken over in an earlier showing of the same form object, so that Grund
// never returns an old text together with Abgebrochen.
void TFRechnung_StornoDialog::btn_AbbrechenClick()
{
    m_grund.clear();
    m_abgebrochen = true;
    setModalResult(mv::vcl::mrCancel);
    close();
}

// --- price of an order position without unit price -----------------------------------------------

TFLSKunde_Rechnung_PreisAufPos::TFLSKunde_Rechnung_PreisAufPos(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFLSKunde_Rechnung_PreisAufPos"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("Rechnung aus Lieferschein: Preisübernahme"));
    setCaption(ip_Kopf->Title());
    haupt->addWidget(ip_Kopf);
    haupt->addWidget(new QLabel(QStringLiteral("Optionen"), this));
    rb_PreisAuftrag = new QRadioButton(QStringLiteral("Preis aus Auftragsposition übernehmen"), this);
    rb_PreisAuftrag->setObjectName(QStringLiteral("rb_PreisAuftrag"));
    // Runs before the toggled handlers are connected, so Wahl is not set by it. The preselection
    // must match the initial value Wahl = 1 in the header; change both together.
    rb_PreisAuftrag->setChecked(true);
    rb_PreisArtikel = new QRadioButton(QStringLiteral("Aktuellen Verkaufspreis aus Artikelstamm übernehmen"), this);
    rb_PreisArtikel->setObjectName(QStringLiteral("rb_PreisArtikel"));
    chk_Merken = new QCheckBox(QStringLiteral("Auswahl speichern und auf weitere Auftragspositionen anwenden"), this);
    chk_Merken->setObjectName(QStringLiteral("chk_Merken"));
    haupt->addWidget(rb_PreisAuftrag);
    haupt->addWidget(rb_PreisArtikel);
    haupt->addWidget(chk_Merken);
    auto* knoepfe = new QHBoxLayout();
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    haupt->addLayout(knoepfe);
    // The two radio buttons share the form as parent, so Qt unchecks one when the other is
    // checked. Each switch sends toggled twice, once with false and once with true; testing an
    // lets only the newly checked button write Wahl.
    connect(rb_PreisAuftrag, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            Wahl = 1;
    });
    connect(rb_PreisArtikel, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            Wahl = 2;
    });
    connect(chk_Merken, &QCheckBox::toggled, this, [this](bool an) { Merken = an; });
    // Nothing is collected here, because Wahl and Merken have followed the widgets all along.
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] {
        setModalResult(mv::vcl::mrOk);
        close();
    });
    // Sets only Wahl back. Merken keeps the state of the check box, so the caller should look at
    // Wahl first and use Merken only when it is not 0.
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        Wahl = 0;
        setModalResult(mv::vcl::mrCancel);
        close();
    });
}

TFLSKunde_Rechnung_PreisAufPos::~TFLSKunde_Rechnung_PreisAufPos() = default;

// Only fills the explanation and stores neither number, so it can be called again for the next
// position. The order number comes first in the arguments but second in the text: _Setzen(1200, 3)
// begins "In Position 3 für Auftrag 1200". Wahl and Merken are left as they are.
void TFLSKunde_Rechnung_PreisAufPos::_Setzen(int AuftragNr, int AufPos)
{
    ip_Kopf->SetCaption(QStringLiteral("In Position ") + QString::number(AufPos) + QStringLiteral(" für ")
                        + QStringLiteral("Auftrag ") + QString::number(AuftragNr)
                        + QStringLiteral(" wurde kein Einzelpreis angegeben ")
                        + QStringLiteral("(Wert = 0,00 oder nicht angegeben). Bitte wählen Sie eine der folgenden")
                        + QStringLiteral(" Optionen aus. Wenn Sie diesen Vorgang abbrechen, wird die aktuelle ")
                        + QStringLiteral("Auftragsposition nicht in die Rechnung übernommen."));
}

// Enter and Escape go through the buttons' click() so that the same handlers run as with the
// mouse; Escape in particular has to set Wahl to 0. Other keys are passed on to the base class.
void TFLSKunde_Rechnung_PreisAufPos::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        btn_Uebernehmen->click();
    else if (e->key() == Qt::Key_Escape)
        btn_Abbrechen->click();
    else
        TFQuorForm_MV::keyPressEvent(e);
}

// --- criterion of the position re-sort -----------------------------------------------------------

TFRechnung_AbfrSortPosNr::TFRechnung_AbfrSortPosNr(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFRechnung_AbfrSortPosNr"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("Rechnungspositionen neu sortieren"));
    ip_Kopf->SetCaption(QStringLiteral("Bitte wählen Sie hier aus, wie die Rechnungspositionen sortiert sein soll."));
    setCaption(ip_Kopf->Title());
    haupt->addWidget(ip_Kopf);
    haupt->addWidget(new QLabel(QStringLiteral("Sortierungen"), this));
    // The position in this list is the result: index + 1 becomes Ergebnis, odd for ascending and
    // even for descending. The fourth text, order number descending, has index 3 and gives 4.
    // Reordering the texts would change what callers get for the same number.
    const QStringList texte{QStringLiteral("Lieferscheinnummer aufsteigend sortieren"),
                            QStringLiteral("Lieferscheinnummer  absteigend sortieren"),
                            QStringLiteral("Auftragsnummer aufsteigend sortieren"),
                            QStringLiteral("Auftragsnummer  absteigend sortieren"),
                            QStringLiteral("Artikelnummer aufsteigend sortieren"),
                            QStringLiteral("Artikelnummer  absteigend sortieren")};
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    // Without a preselection there is nothing to accept yet. The button stays disabled until a
    // criterion is clicked, so an accepted form has an Ergebnis from 1 to 6.
    btn_Uebernehmen->setEnabled(false);
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    for (int i = 0; i < texte.size(); ++i) {
        auto* rb = new QRadioButton(texte[i], this);
        rb->setObjectName(QStringLiteral("rb_Sortierung%1").arg(i + 1));
        rg_Sortierung << rb;
        haupt->addWidget(rb);
        connect(rb, &QRadioButton::clicked, this, [this] { btn_Uebernehmen->setEnabled(true); });
    }
    auto* knoepfe = new QHBoxLayout();
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    haupt->addLayout(knoepfe);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] {
        // All six buttons have the form as parent and exclude each other, so at most one entry
        // matches and the loop needs no break.
        for (int i = 0; i < rg_Sortierung.size(); ++i)
            if (rg_Sortierung[i]->isChecked())
                Ergebnis = i + 1;
        setModalResult(mv::vcl::mrOk);
        close();
    });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        // Clears a criterion left from an earlier accepted showing; on a fresh form the value is 0
        // anyway.
        Ergebnis = 0;
        setModalResult(mv::vcl::mrCancel);
        close();
    });
}

TFRechnung_AbfrSortPosNr::~TFRechnung_AbfrSortPosNr() = default;

void TFRechnung_AbfrSortPosNr::keyPressEvent(QKeyEvent* e)
{
    // While the accept button is disabled, Enter goes to the base class like any other key;
    // click() on a disabled button would do nothing and the key would be swallowed.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && btn_Uebernehmen->isEnabled())
        btn_Uebernehmen->click();
    else if (e->key() == Qt::Key_Escape)
        btn_Abbrechen->click();
    else
        TFQuorForm_MV::keyPressEvent(e);
}

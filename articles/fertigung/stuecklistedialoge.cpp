// The new-part and position dialogs of the bill of materials.
#include "articles/fertigung/stuecklistedialoge.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "articles/daten/dataartikel.h"
#include "articles/fertigung/stuecklistebearbeitung.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "platform/text/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

namespace {

// The text is what the combo box shows; the letter goes into the item data and from there into
// TNeuesTeil.Typ. Qt makes the first item added to an empty combo box the current one, so the
// first entry is the preselection, and its "E" agrees with the default of Typ. T and P are the
// types _Teil_Einfuegen can refuse.
const std::pair<const char*, const char*> Typen[] = {{"Einzelteil", "E"},    {"Baugruppe", "B"},
                                                     {"Kaufteil", "K"},      {"Dienstleistung", "D"},
                                                     {"Textartikel", "T"},   {"Preisartikel", "P"}};

// information box, focus on the field, false
bool fehlt(QWidget* feld, const QString& text)
{
    // The focus is set after the box, so the cursor stands in the field once the message is
    // answered. The constant false lets a check end with "return fehlt(...)"; the click handlers
    // ignore it and return, which keeps the dialog open.
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    feld->setFocus();
    return false;
}

// a typed number (empty: not given)
bool zahl(QLineEdit* e, double& wert, bool& leer)
{
    // An empty field is not a reading error: "" gives leer = true, wert = 0 and the result true,
    // while "abc" gives false. A caller that needs a value has to test leer as well as the result.
    const QString t = e->text().trimmed();
    leer = t.isEmpty();
    wert = 0;
    return leer || mv::text::tryStrToFloat(t, wert);
}

// the quantity and lead days of a position, both given and not negative;
// false after the message on the first field that is not
bool mengeUndTage(QLineEdit* edt_Menge, QLineEdit* edt_Vorlauftage, double& menge, double& tage)
{
    // One flag serves both fields because zahl sets it anew on each call. The quantity is checked
    // completely before the lead days, so with both fields wrong the user sees the quantity
    // message first.
    bool leer = false;
    if (!zahl(edt_Menge, menge, leer) || leer)
        return fehlt(edt_Menge, QStringLiteral("Bitte geben Sie eine Menge an."));
    // Zero passes, for the quantity as for the lead days below; -1 is refused.
    if (menge < 0)
        return fehlt(edt_Menge, QStringLiteral("Bitte geben Sie eine Menge >= 0 an."));
    if (!zahl(edt_Vorlauftage, tage, leer) || leer)
        return fehlt(edt_Vorlauftage, QStringLiteral("Bitte geben Sie die Vorlauftage an."));
    if (tage < 0)
        return fehlt(edt_Vorlauftage, QStringLiteral("Bitte geben Sie Vorlauftage >= 0 an."));
    // Only with this result are both output values usable; after a refused quantity, tage has not
    // been written at all.
    return true;
}

} // namespace

// The grid rows appear in the order of the zeile calls. The cancel button carries its modal result
// itself, while "Übernehmen" has none and reaches mrOk through its click handler after the checks.
TFStueckli_NeuTeil::TFStueckli_NeuTeil(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FStueckli_NeuTeil"));
    setCaption(QStringLiteral("Neues Stücklistenteil erzeugen"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Für das Anlegen eines neuen Stücklistenteils geben Sie die Teilenummer und / "
                                           "oder den Änderungsindex an."),
                            this));
    auto* g = new QGridLayout;
    edArtikelNr = benannt(new QLineEdit(this), "edArtikelNr");
    edArtikelNr->setMaxLength(30);
    // textEdited fires for user input and not for setText, so the call inside does not start the
    // lambda again. setText moves the cursor to the end; without restoring it, a letter typed into
    // the middle of "AB-1" would throw the cursor behind the 1.
    connect(edArtikelNr, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int c = edArtikelNr->cursorPosition();
        edArtikelNr->setText(t.toUpper());
        edArtikelNr->setCursorPosition(c);
    });
    edIndex = benannt(new QLineEdit(this), "edIndex");
    edVorlageArtikel = benannt(new QLineEdit(this), "edVorlageArtikel");
    edVorlageArtikel->setMaxLength(30);
    AdvGlowBtn_Liste = mv::vcl::button(this, QStringLiteral("AdvGlowBtn_Liste"), QStringLiteral("..."),
                                       QStringLiteral("Liste anzeigen"));
    dbc_ArtikelTyp = benannt(new QComboBox(this), "dbc_ArtikelTyp");
    // The letter is stored as item data so that the handler can read it with currentData,
    // independent of the German name.
    for (const auto& [name, code] : Typen)
        dbc_ArtikelTyp->addItem(QString::fromUtf8(name), QString::fromLatin1(code));
    mem_ArtikelBez = benannt(new QLabel(this), "mem_ArtikelBez");
    mem_ArtikelBez->setWordWrap(true);
    edt_Vorlauftage = benannt(new QLineEdit(QStringLiteral("0"), this), "edt_Vorlauftage");
    edt_Menge = benannt(new QLineEdit(QStringLiteral("1,000"), this), "edt_Menge");
    int z = 0;
    // Puts label, field and an optional extra widget into columns 0, 1 and 2 of row z and moves on
    // to the next row. It captures z by reference, so it must not be used after the constructor
    // ends.
    auto zeile = [&](const QString& titel, QWidget* w, QWidget* zusatz = nullptr) {
        g->addWidget(new QLabel(titel, this), z, 0);
        g->addWidget(w, z, 1);
        if (zusatz)
            g->addWidget(zusatz, z, 2);
        ++z;
    };
    zeile(QStringLiteral("Teilenummer"), edArtikelNr);
    zeile(QStringLiteral("Änderungsindex"), edIndex);
    zeile(QStringLiteral("Vorlage"), edVorlageArtikel, AdvGlowBtn_Liste);
    // The hint has no label and so bypasses zeile; it must advance z itself, or the article type
    // would land in the same row.
    g->addWidget(new QLabel(QStringLiteral("Das neue Stücklistenteil wird als Kopie der gewählten Vorlage erzeugt."), this),
                 z++, 1);
    zeile(QStringLiteral("Artikeltyp"), dbc_ArtikelTyp);
    zeile(QStringLiteral("Artikel-\r\nbezeichnung"), mem_ArtikelBez);
    zeile(QStringLiteral("Vorlauftage"), edt_Vorlauftage);
    zeile(QStringLiteral("Menge"), edt_Menge);
    l->addLayout(g);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    AdvGlowBtn_Uebernehmen =
        mv::vcl::button(this, QStringLiteral("AdvGlowBtn_Uebernehmen"), QStringLiteral("Übernehmen"));
    AdvGlowBtn_Abbruch = mv::vcl::button(this, QStringLiteral("AdvGlowBtn_Abbruch"), QStringLiteral("Abbrechen"));
    knoepfe->addWidget(AdvGlowBtn_Uebernehmen);
    knoepfe->addWidget(AdvGlowBtn_Abbruch);
    l->addLayout(knoepfe);
    setDefaultButton(AdvGlowBtn_Uebernehmen);
    setCancelButton(AdvGlowBtn_Abbruch);
    setModalResultButton(AdvGlowBtn_Abbruch, mv::vcl::mrCancel);
    connect(AdvGlowBtn_Uebernehmen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { AdvGlowBtn_UebernehmenClick(); }); });
    // A cancelled or empty choice keeps the template typed so far. The number is taken over
    // without a part check here; that happens when the part is inserted.
    connect(AdvGlowBtn_Liste, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            QString nr;
            if (_Artikelliste_Auswahl(nr) && !nr.isEmpty())
                edVorlageArtikel->setText(nr);
        });
    });
}

void TFStueckli_NeuTeil::SetArtikelBez(const QString& Text)
{
    mem_ArtikelBez->setText(Text);
}

// The description sits in a label, so the user cannot edit it; it is what a caller passed to
// SetArtikelBez, without outer blanks.
QString TFStueckli_NeuTeil::GetArtikelBez() const
{
    return mem_ArtikelBez->text().trimmed();
}

// Checks type, number, quantity and lead days in this order and stops at the first failure. The
// result members are written after the last check, so a refused click changes none of them.
void TFStueckli_NeuTeil::AdvGlowBtn_UebernehmenClick()
{
    // The index is negative only when the selection was cleared from outside, since the
    // constructor leaves the first type selected.
    if (dbc_ArtikelTyp->currentIndex() < 0) {
        fehlt(dbc_ArtikelTyp, QStringLiteral("Bitte wählen Sie einen Artikeltyp aus."));
        return;
    }
    if (edArtikelNr->text().trimmed().isEmpty()) {
        fehlt(edArtikelNr, QStringLiteral("Bitte geben Sie eine Teilenummer an."));
        return;
    }
    double menge = 0;
    double tage = 0;
    if (!mengeUndTage(edt_Menge, edt_Vorlauftage, menge, tage))
        return;
    Auswahl_Typ = dbc_ArtikelTyp->currentData().toString();
    Menge = menge;
    // The conversion cuts off decimals: 2.5 days become 2.
    Vorlauftage = int(tage);
    TStuecklisteBearbeitung::TNeuesTeil t;
    // The upper case is applied again because a number set by code has not gone through the
    // textEdited handler.
    t.TeilNr = edArtikelNr->text().trimmed().toUpper();
    t.Index = edIndex->text().trimmed();
    t.Vorlage = edVorlageArtikel->text().trimmed();
    t.Typ = Auswahl_Typ;
    t.Bezeichnung = GetArtikelBez();
    t.Menge = Menge;
    t.Vorlauftage = Vorlauftage;
    m_teil = t;
    // for callers by name: number, index and template as the choice
    _Auswahl_Geben(this, TAuswahl(t.TeilNr, t.Index, t.Vorlage));
    // mrOk comes last, so a caller that sees it finds Teil() and the handed-over choice already
    // filled.
    setModalResult(mv::vcl::mrOk);
}

// The fields start empty; _Vorbelegen has to supply the position before the dialog is shown,
// because saving needs the article and the NUMMER it stores.
TFStueckliste_ArtikelBearbeiten::TFStueckliste_ArtikelBearbeiten(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FStueckliste_ArtikelBearbeiten"));
    setCaption(QStringLiteral("Stücklistenposition bearbeiten"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Ändern Sie hier grundlegende Daten der Stücklistenposition."), this));
    auto* g = new QGridLayout;
    edt_TeileNr = benannt(new QLineEdit(this), "edt_TeileNr");
    btn_Artikelliste = mv::vcl::button(this, QStringLiteral("btn_Artikelliste"), QStringLiteral("Artikelliste"));
    lbl_Teilebezeichnung = benannt(new QLabel(this), "lbl_Teilebezeichnung");
    edt_Position = benannt(new QLineEdit(this), "edt_Position");
    edt_Menge = benannt(new QLineEdit(this), "edt_Menge");
    edt_Vorlauftage = benannt(new QLineEdit(this), "edt_Vorlauftage");
    g->addWidget(new QLabel(QStringLiteral("Teilenummer"), this), 0, 0);
    g->addWidget(edt_TeileNr, 0, 1);
    g->addWidget(btn_Artikelliste, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Teilebezeichnung"), this), 1, 0);
    g->addWidget(lbl_Teilebezeichnung, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Stücklistenposition"), this), 2, 0);
    g->addWidget(edt_Position, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Menge"), this), 3, 0);
    g->addWidget(edt_Menge, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Vorlauftage"), this), 4, 0);
    g->addWidget(edt_Vorlauftage, 4, 1);
    l->addLayout(g);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    btn_Speichern = mv::vcl::button(this, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addWidget(btn_Speichern);
    knoepfe->addWidget(btn_Abbrechen);
    l->addLayout(knoepfe);
    setDefaultButton(btn_Speichern);
    setCancelButton(btn_Abbrechen);
    setModalResultButton(btn_Abbrechen, mv::vcl::mrCancel);
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_SpeichernClick(); }); });
    connect(btn_Artikelliste, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_ArtikellisteClick(); }); });
    // The description is looked up on Enter or when the field loses the focus, not on each key.
    connect(edt_TeileNr, &QLineEdit::editingFinished, this, [this] { mv::vcl::guarded([this] { bezeichnungZeigen(); }); });
}

void TFStueckliste_ArtikelBearbeiten::_Vorbelegen(const QString& OberteilNr, int Nummer, int Vorlauftage, double Menge,
                                                  int Position, const QString& TeilNr)
{
    // Both values are kept for later: the part check needs the article, and saving needs the
    // NUMMER of the position.
    m_oberteil = OberteilNr;
    m_nummer = Nummer;
    // A field left empty here must be filled by the user, since saving refuses empty lead days,
    // quantity and position.
    edt_Vorlauftage->setText(Vorlauftage < 0 ? QString() : QString::number(Vorlauftage));
    edt_Menge->setText(Menge < 0 ? QString() : mv::text::formatFloat(QStringLiteral("0.00"), Menge));
    edt_Position->setText(Position < 0 ? QString() : QString::number(Position));
    edt_TeileNr->setText(TeilNr);
    // setText does not emit editingFinished, so the description has to be refreshed by hand.
    bezeichnungZeigen();
}

void TFStueckliste_ArtikelBearbeiten::bezeichnungZeigen()
{
    // bez starts empty, so an empty number or a missing article service clears the label instead
    // of leaving the name of the previous part.
    QString bez;
    if (_dataArtikel && !edt_TeileNr->text().trimmed().isEmpty())
        _Ergebnis_Zeigen(_dataArtikel->_ART_GET_ARTIKELBEZ(edt_TeileNr->text().trimmed(), bez), QStringLiteral("_ART_GET_ARTIKELBEZ"));
    lbl_Teilebezeichnung->setText(bez);
}

void TFStueckliste_ArtikelBearbeiten::btn_ArtikellisteClick()
{
    QString nr;
    if (!_Artikelliste_Auswahl(nr) || nr.trimmed().isEmpty())
        return;
    // Picking the part already entered changes nothing and needs no check.
    if (nr.trimmed() == edt_TeileNr->text().trimmed())
        return;
    // The field is overwritten only after the part check has passed; a refused pick leaves the old
    // number and its description.
    if (!_Ergebnis_Zeigen(_dataArtikel->_Stueckliste_Teil_Pruefen(m_oberteil, nr.trimmed()),
                          QStringLiteral("T_dataArtikel._ART_ARTIKEL_IN_ARTIKEL()")))
        return;
    edt_TeileNr->setText(nr.trimmed());
    bezeichnungZeigen();
}

void TFStueckliste_ArtikelBearbeiten::btn_SpeichernClick()
{
    if (edt_TeileNr->text().trimmed().isEmpty()) {
        fehlt(edt_TeileNr, QStringLiteral("Bitte geben Sie eine Teilenummer an."));
        return;
    }
    bool okPos = false;
    // toInt reports false for an empty field as well as for "abc" or "10,5", so all of these lead
    // to the same message.
    const int pos = edt_Position->text().trimmed().toInt(&okPos);
    if (!okPos) {
        fehlt(edt_Position, QStringLiteral("Bitte geben Sie eine Position an."));
        return;
    }
    double menge = 0;
    double tage = 0;
    if (!mengeUndTage(edt_Menge, edt_Vorlauftage, menge, tage))
        return;
    // the typed part number passes the part check, like a picked one
    TStuecklisteBearbeitung sb;
    // When the check or the change fails, the dialog stays open with the typed values and
    // Gespeichert stays false.
    if (!sb._Position_Aendern(m_oberteil, m_nummer, edt_TeileNr->text(), pos, menge, int(tage)))
        return;
    Gespeichert = true;
    setModalResult(mv::vcl::mrOk);
}

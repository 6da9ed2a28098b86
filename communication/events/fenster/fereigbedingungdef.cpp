/*
 * Edits the conditions of one reaction: lists them, saves, deletes and tests them, and stores how
 * they combine. A caller first hands over definition and reaction through _Laden; every load then
 * fills the list and passes through gewaehlt, which copies the current row into m_bedingung and
 * the text field. Saving and deleting work on that copy and reload the list afterwards. Testing
 * uses the text in the field, saved or not, and asks the user for parameter values. m_geaendert
 * tells whether the field differs from what was last loaded, and closing depends on it.
 */
#include "communication/events/fenster/fereigbedingungdef.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "communication/events/daten/bedingungen.h"
#include "communication/events/fenster/fereigparams.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

// The definition object is a child of the window, so Qt deletes it together with the window.
TFEreigBedingungDef::TFEreigBedingungDef(QWidget* owner) : TFQuorForm_MV(owner), m_def(new TEreignisDefinition(this))
{
    setObjectName(QStringLiteral("TFEreigBedingungDef"));
    setCaption(QStringLiteral("Bedingungen definieren"));
    auto* l = new QVBoxLayout(this);
    auto* rg = fensterbau::benannt(new QGroupBox(this), "rgVerknuepfung");
    rg->setToolTip(QStringLiteral("Wie sollen Bedingungen geprüft werden?\r\nUnd-Verknüfung: alle Bedingungen müssen "
                                  "erfüllt sein\r\nOder-Verknüpfung: eine Bedingung muss erfüllt sein"));
    auto* rgl = new QHBoxLayout(rg);
    rbUnd = fensterbau::benannt(new QRadioButton(QStringLiteral("Und-Verknüpfungen"), rg), "rbUnd");
    rbOder = fensterbau::benannt(new QRadioButton(QStringLiteral("Oder-Verknüpfungen"), rg), "rbOder");
    rgl->addWidget(rbUnd);
    rgl->addWidget(rbOder);
    l->addWidget(rg);
    l->addWidget(new QLabel(QStringLiteral("Bisher definierte Bedinungen:"), this));
    grdBedingungen = fensterbau::benannt(new QListWidget(this), "grdBedingungen");
    grdBedingungen->setToolTip(
        QStringLiteral("Definierte Bedinungen\r\nDie Bedingung auswählen, die Sie ändern wollen."));
    l->addWidget(grdBedingungen);
    l->addWidget(new QLabel(QStringLiteral("Bedingung:"), this));
    mmBedingung = fensterbau::benannt(new QPlainTextEdit(this), "mmBedingung");
    l->addWidget(mmBedingung);
    auto* z = new QHBoxLayout();
    btnDatum = mv::vcl::button(this, QStringLiteral("btnDatum"), QStringLiteral("Datum/Zeit"),
                               QStringLiteral("Datum-/Zeitwert einfügen"));
    btnText = mv::vcl::button(this, QStringLiteral("btnText"), QStringLiteral("Text"), QStringLiteral("Textwert einfügen"));
    btnParam = mv::vcl::button(this, QStringLiteral("btnParam"), QStringLiteral("[…]"), QStringLiteral("Parameter einfügen"));
    btnTesten = mv::vcl::button(this, QStringLiteral("btnTesten"), QStringLiteral("Testen"), QStringLiteral("Bedingung testen"));
    btnNeu = mv::vcl::button(this, QStringLiteral("btnNeu"), QStringLiteral("Neu"), QStringLiteral("Neue Bedingung"));
    btnSpeichern = mv::vcl::button(this, QStringLiteral("btnSpeichern"), QStringLiteral("Speichern"),
                                   QStringLiteral("Bedingung speichern"));
    btnLoeschen = mv::vcl::button(this, QStringLiteral("btnLoeschen"), QStringLiteral("Löschen"),
                                  QStringLiteral("Bedingung löschen"));
    btnSchliessen = mv::vcl::button(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btnDatum, btnText, btnParam, btnTesten, btnNeu, btnSpeichern, btnLoeschen, btnSchliessen}) {
        b->setFocusPolicy(Qt::NoFocus);  // the condition keeps its cursor
        z->addWidget(b);
    }
    l->addLayout(z);
    auto* hilfe = new QLabel(
        QStringLiteral("Ausgiebig klammern. Jede einzelne Rechenoperation muß in Klammern stehen, so daß sogar beim "
                       "Rechnen (Auflösen von Klammern) das Format (Wert Operator Wert) gewahrt bleibt.  Bsp.: ((3 + 5) "
                       "- 3)/(3 + 5)\r\n\r\nRechen-Operatoren (+-/*) und Vergleichs-Operatoren müssen in Leerzeichen "
                       "eingeschlossen sein! Bsp.: 3 + 5  oder [Menge] > 6\r\n\r\nTexte bitte in Anführungszeichen "
                       "einschließen z.B: \r\n[Name] = \"Holzinger\"    [Name] = \"Holz%\"    \r\n[Name] = \"%inger\"     "
                       "[Name] = \"%Holzinger%\"\r\noder [Name] = #tStringHolzinger#\r\nGroß- und Kleinschreibung wird "
                       "nicht unterschieden!\r\n\r\nDatums- bzw. Uhrzeit-Vergleiche Bsp.:\r\n[Ereignis-Datum]  > "
                       "#tDateTime03.03.03#\r\noder #tDateTime03.03.03 07:15:23#\r\nDatums- bzw. Zeitvergleiche werden "
                       "als Float-Vergleiche ausgeführt."),
        this);
    hilfe->setWordWrap(true);
    l->addWidget(hilfe);

    // Takes the handler as a member pointer and ignores its result, so the bool of
    // btnSpeichernClick fits as well as the void handlers.
    const auto klick = [this](QPushButton* b, auto f) {
        connect(b, &QPushButton::clicked, this, [this, f] { mv::vcl::guarded([this, f] { (this->*f)(); }); });
    };
    klick(btnDatum, &TFEreigBedingungDef::btnDatumClick);
    klick(btnText, &TFEreigBedingungDef::btnTextClick);
    klick(btnParam, &TFEreigBedingungDef::btnParamClick);
    klick(btnTesten, &TFEreigBedingungDef::btnTestenClick);
    klick(btnNeu, &TFEreigBedingungDef::btnNeuClick);
    klick(btnSpeichern, &TFEreigBedingungDef::btnSpeichernClick);
    klick(btnLoeschen, &TFEreigBedingungDef::btnLoeschenClick);
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(grdBedingungen, &QListWidget::currentRowChanged, this, [this] { mv::vcl::guarded([this] { gewaehlt(); }); });
    // This also fires when the program sets the text. Inserted placeholders therefore count as a
    // change, while gewaehlt has to reset the flag after filling the field.
    connect(mmBedingung, &QPlainTextEdit::textChanged, this, [this] { m_geaendert = true; });
    // Watching one of the two buttons is enough: they exclude each other within the group box, so
    // choosing "Und" switches this one off and the handler runs once with false.
    connect(rbOder, &QRadioButton::toggled, this, [this](bool oder) {
        mv::vcl::guarded([this, oder] {
            if (m_reaktion > 0)
                _Ergebnis_Zeigen(m_def->verknuepfungSpeichern(m_reaktion, oder ? QStringLiteral("ODER")
                                                                              : QStringLiteral("UND")),
                                 QStringLiteral("TFEreigBedingungDef.rgVerknuepfungClick"));
        });
    });
}

// Binds the window to a reaction. The number is 0 while the radio button is set, because the
// toggled handler saves only for a number above 0; it must be in place again before laden reads
// the conditions.
void TFEreigBedingungDef::_Laden(int EreignisNr, int ReaktionNr, const QString& AndOr)
{
    m_ereignis = EreignisNr;
    m_reaktion = 0;  // the choice shown is no change
    (AndOr == QLatin1String("ODER") ? rbOder : rbUnd)->setChecked(true);
    m_reaktion = ReaktionNr;
    laden();
}

void TFEreigBedingungDef::laden()
{
    m_bedingungen = m_def->bedingungen(m_reaktion);
    // Clearing and filling would move the current row and call gewaehlt in between, while list and
    // m_bedingungen do not match yet. With the signals blocked it runs once, by the explicit call
    // at the end.
    const QSignalBlocker still(grdBedingungen);
    grdBedingungen->clear();
    for (const TEreigBedingungZeile& b : m_bedingungen)
        grdBedingungen->addItem(b.Bedingung);
    // The first condition is selected; with none, row -1 leads gewaehlt to an unsaved one.
    grdBedingungen->setCurrentRow(m_bedingungen.isEmpty() ? -1 : 0);
    gewaehlt();
}

void TFEreigBedingungDef::gewaehlt()
{
    const int r = grdBedingungen->currentRow();
    // Rows of the list and indexes of m_bedingungen correspond. Without a valid row a fresh entry
    // with Nummer 0 takes its place, so the next save creates a condition instead of changing one.
    m_bedingung = r >= 0 && r < m_bedingungen.size() ? m_bedingungen.at(r) : TEreigBedingungZeile{0, m_reaktion, {}};
    mmBedingung->setPlainText(m_bedingung.Bedingung);
    // Must follow setPlainText, whose textChanged has just set the flag.
    m_geaendert = false;
}

// Puts the text in at the cursor and leaves the cursor behind it, so that several insertions
// follow one another in order.
void TFEreigBedingungDef::einfuegen(const QString& Text)
{
    // Read before the text is replaced, as setPlainText moves the cursor to the start. With the
    // cursor at 4 and "[Rest]" inserted, it ends at 4 + 6 = 10.
    const int stelle = mmBedingung->textCursor().position();
    mmBedingung->setPlainText(TEreignisDefinition::einfuegen(mmBedingung->toPlainText(), stelle, Text));
    QTextCursor c = mmBedingung->textCursor();
    c.setPosition(stelle + int(Text.size()));
    mmBedingung->setTextCursor(c);
    mmBedingung->setFocus();
}

void TFEreigBedingungDef::btnParamClick()
{
    const QString label = TFEreigParams::_Param_Auswaehlen(this, m_ereignis);
    if (!label.isEmpty())
        einfuegen(label);
}

void TFEreigBedingungDef::btnDatumClick()
{
    QString wert;
    if (!mv::vcl::inputQuery(QStringLiteral("Datum-/Zeit-Vergleich"), QStringLiteral("Bitte Datum-/Zeit eingeben:"), wert)
        || wert.isEmpty())
        return;
    // The warning does not stop the insertion; the value can still be corrected in the field.
    if (!TBedingungsauswertung::datumZeitWert(wert).isValid())
        mv::vcl::messageDlg(QStringLiteral("Die Datums-/Zeitangabe ist nicht korrekt!"), mv::vcl::MsgType::Warning,
                            mv::vcl::mbOK);
    // The marker names the type and the closing # ends the value: an input of 03.03.03 becomes
    // #tDateTime03.03.03#, the form the help text shows.
    einfuegen(QStringLiteral("#tDateTime") + wert + QLatin1Char('#'));
}

void TFEreigBedingungDef::btnTextClick()
{
    QString wert;
    if (!mv::vcl::inputQuery(QStringLiteral("Text-Vergleich"), QStringLiteral("Bitte Text eingeben:"), wert)
        || wert.isEmpty())
        return;
    einfuegen(QStringLiteral("#tString") + wert + QLatin1Char('#'));
}

// Replaces the placeholders in a copy of the condition with values typed in by the user and
// returns the result. Unpaired brackets are removed and noted in Fehlertext, which the caller must
// clear beforehand and check afterwards. An empty return means that the user cancelled or that no
// text was left.
QString TFEreigBedingungDef::_Get_Param_Text_Bedingung_Test(QString Text)
{
    const QList<TEreigParamZeile> params = m_def->parameter(m_ereignis);
    while (Text.contains(QLatin1Char('['))) {
        const qsizetype auf = Text.indexOf(QLatin1Char('['));
        const qsizetype zu = Text.indexOf(QLatin1Char(']'));
        // An opening bracket without any closing one is dropped, since the loop would otherwise
        // find it again forever.
        if (zu < 0) {
            Text.remove(auf, 1);
            Fehlertext = QStringLiteral("Fehler: Klammerfehler");
            continue;
        }
        // A closing bracket comes first, as in "3] > [Menge]" with zu = 1 and auf = 5. Only that
        // bracket goes, and the next pass finds the pair [Menge].
        if (zu < auf) {
            Text.remove(zu, 1);
            Fehlertext = QStringLiteral("Fehler: Klammerfehler");
            continue;
        }
        // The brackets belong to the placeholder: in "[Menge] > 6", auf = 0 and zu = 6 give the 7
        // characters "[Menge]". FeldBez is compared in this form below.
        const QString platzhalter = Text.mid(auf, zu - auf + 1);
        QString wert;
        if (!mv::vcl::inputQuery(QStringLiteral("Parameter-Abfrage"),
                                 QStringLiteral("Bitte Wert für Parameter ") + platzhalter + QStringLiteral(" eingeben:"),
                                 wert)
            || wert.isEmpty()) {
            mv::vcl::messageDlg(QStringLiteral("Das Testen wurde abgebrochen."), mv::vcl::MsgType::Information,
                                mv::vcl::mbOK);
            return {};
        }
        for (const TEreigParamZeile& p : params)
            if (p.FeldBez == platzhalter) {
                // Text and date values get the same markers as the insert buttons write. For other
                // types, or a placeholder the definition does not know, the value goes in as
                // typed, so 5 gives "5 > 6".
                if (p.FeldTyp == QLatin1String("tString"))
                    wert = QStringLiteral("#tString") + wert + QLatin1Char('#');
                else if (p.FeldTyp == QLatin1String("tDateTime"))
                    wert = QStringLiteral("#tDateTime") + wert + QLatin1Char('#');
                break;
            }
        // Replaces every occurrence at once, so a parameter used twice is asked for once.
        Text.replace(platzhalter, wert, Qt::CaseSensitive);
    }
    return Text;
}

void TFEreigBedingungDef::btnTestenClick()
{
    Fehlertext.clear();
    const QString text = _Get_Param_Text_Bedingung_Test(mmBedingung->toPlainText());
    if (text.isEmpty())
        return;
    // A bracket error ends the test before the evaluation, because the repaired text is no longer
    // the condition the user wrote.
    if (!Fehlertext.isEmpty()) {
        mv::vcl::messageDlg(Fehlertext, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    TBedingungsauswertung a;
    const bool wahr = a.erfuellt(QString(), text);
    for (const QString& m : a.Meldungen)
        mv::vcl::messageDlg(m, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    // With an error there is no verdict to show; its text is kept in the member, and the
    // evaluation's messages have already appeared above.
    if (!a.Fehlertext.isEmpty()) {
        Fehlertext = a.Fehlertext;
        return;
    }
    mv::vcl::messageDlg(QStringLiteral("Die Bedingung ist in Ordnung.\r\nDas Ergebnis lautet: ")
                            + (wahr ? QStringLiteral("WAHR") : QStringLiteral("FALSCH")),
                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

void TFEreigBedingungDef::btnNeuClick()
{
    {
        // Blocked so that gewaehlt runs exactly once, through the call below, even if no row was
        // selected before and no signal would come.
        const QSignalBlocker still(grdBedingungen);
        grdBedingungen->setCurrentRow(-1);
    }
    gewaehlt();
    mmBedingung->setFocus();
}

// Writes the field into m_bedingung and saves it, as a new condition or an existing one depending
// on its Nummer. The result matters to closeQuery; on failure the list is not reloaded and the
// typed text stays.
bool TFEreigBedingungDef::btnSpeichernClick()
{
    m_bedingung.ReaktionNr = m_reaktion;
    m_bedingung.Bedingung = mmBedingung->toPlainText();
    if (!_Ergebnis_Zeigen(m_def->bedingungSpeichern(m_bedingung), QStringLiteral("TFEreigBedingungDef.btnSpeichernClick")))
        return false;
    // Kept aside because laden selects the first row and thereby overwrites m_bedingung. The
    // number then finds the saved condition again wherever it stands in the new list.
    const int nr = m_bedingung.Nummer;
    laden();
    for (int r = 0; r < m_bedingungen.size(); ++r)
        if (m_bedingungen.at(r).Nummer == nr)
            grdBedingungen->setCurrentRow(r);
    return true;
}

void TFEreigBedingungDef::btnLoeschenClick()
{
    // A condition that was never saved has Nummer 0 and nothing to delete.
    if (m_bedingung.Nummer <= 0)
        return;
    if (_Ergebnis_Zeigen(m_def->bedingungLoeschen(m_bedingung.Nummer), QStringLiteral("TFEreigBedingungDef.btnLoeschenClick")))
        laden();
}

// Saves pending input before the window closes and refuses to close if that fails, so the text is
// not lost. A blank field is not saved and does not hold the window open; after that the base
// class decides.
bool TFEreigBedingungDef::closeQuery()
{
    // a changed condition is kept
    if (m_geaendert && !mmBedingung->toPlainText().trimmed().isEmpty() && !btnSpeichernClick())
        return false;
    return TFQuorForm_MV::closeQuery();
}

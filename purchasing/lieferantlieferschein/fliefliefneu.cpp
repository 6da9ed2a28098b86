/*
 * Asks which kind of delivery note to a supplier is to be created and keeps the answer as the word
 * stored for it. One table drives the dialog: its index is the radio button's id, and the same
 * index leads back through Art to the stored word. "Übernehmen" puts that word into m_art,
 * "Abbrechen" empties it, and each sets the matching modal result.
 */
#include "purchasing/lieferantlieferschein/fliefliefneu.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"

namespace {

// One choice: the button caption, the explanation below it and the stored word. The place of an
// entry in kArten is its button id, so reordering moves all three together, while adding one also
// means raising the limits in Art and in the constructor's loop.
struct TArtWahl {
    const char* Text;
    const char* Erklaerung;
    const char* Wert;
};

// the two return choices store the opposite words: that is what every
// reader of LIEFERSCHEINART expects
const TArtWahl kArten[] = {
    {"Beistellteile oder Sonstiges ohne Lagerbuchung",
     "Es wird ein Lieferschein erzeugt, um Beistellteile zu liefern,\r\ndie beim Lieferanten bearbeitet und dann wieder "
     "angeliefert\r\nwerden. Dabei werden keine Teile oder Material vom Lager \r\nabgebucht.",
     "Beistellteile"},
    {"Beistellteile oder Sonstiges &mit Lagerbuchung",
     "Es wird ein Lieferschein erzeugt, um Beistellteile zu liefern,\r\ndie beim Lieferanten bearbeitet werden. \r\nDabei "
     "werden die Teile oder Material vom Lager abgebucht (!)",
     "Beistellteile_mit_Lagerbuchung"},
    {"Rücksendung mit Lagerbuchung",
     "Es wird ein Lieferschein erzeugt, um Teile oder Material aufgrund\r\nvon Mängeln an den Lieferanten zurückzusenden. "
     "Dabei werden\r\ndie Teile oder Material vom Lager abgebucht, weil sie bei\r\nAnlieferung ins Lager eingebucht wurden.",
     "Ruecksendung_ohne_Lagerbuchung"},
    {"Rücksendung ohne Lagerbuchung",
     "Es wird ein Lieferschein erzeugt, um Teile oder Material aufgrund\r\nvon Mängeln an den Lieferanten zurückzusenden. "
     "Dabei wird\r\nkeine (!) Lagerbuchung erzeugt, weil die Teile bei Anlieferung\r\nnicht ins Lager eingebucht wurden.",
     "Ruecksendung_mit_Lagerbuchung"},
};

} // namespace

// Maps a button id to its stored word: 1 gives "Beistellteile_mit_Lagerbuchung". Ids outside 0 to
// 3 give an empty string, which covers the -1 a button group reports when nothing is checked.
QString TFLiefLieferant_Neu::Art(int Auswahl)
{
    if (Auswahl < 0 || Auswahl > 3)
        return QString();
    return QLatin1String(kArten[Auswahl].Wert);
}

TFLiefLieferant_Neu::TFLiefLieferant_Neu(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FLiefLieferant_Neu"));
    setClassName(QStringLiteral("TFLiefLieferant_Neu"));
    setCaption(QStringLiteral("Neuer Lieferschein an Lieferant"));
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Neuer Lieferschein an Lieferant"),
                               QStringLiteral("Bitte geben Sie an, welchen Typ von Lieferschein Sie erzeugen möchten."), 40);
    v->addWidget(ip_Kopf);
    rg_Art = new QButtonGroup(this);
    rg_Art->setObjectName(QStringLiteral("rg_Art"));
    for (int i = 0; i < 4; ++i) {
        // The literals hold umlauts, hence the UTF-8 conversion. An ampersand in a caption marks
        // the shortcut letter and is not displayed, as in "&mit".
        auto* r = new QRadioButton(QString::fromUtf8(kArten[i].Text), this);
        // Object names count from 1 while ids count from 0: id 0 is rb_Art1, id 3 is rb_Art4.
        r->setObjectName(QStringLiteral("rb_Art%1").arg(i + 1));
        rg_Art->addButton(r, i);
        v->addWidget(r);
        // The explanations break lines with "\r\n"; the label needs just the "\n".
        auto* l = new QLabel(QString::fromUtf8(kArten[i].Erklaerung).remove(QLatin1Char('\r')), this);
        l->setContentsMargins(24, 0, 0, 8);
        v->addWidget(l);
    }
    // Must come after the loop, since button(0) is null until id 0 has been added. With this
    // preselection, confirming at once yields "Beistellteile".
    rg_Art->button(0)->setChecked(true);
    v->addWidget(new QLabel(QStringLiteral("Geben Sie bei Rücksendungen unbedingt die Bestellnummer an!"), this));
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    zeile->addWidget(btn_Uebernehmen);
    zeile->addWidget(btn_Abbrechen);
    v->addLayout(zeile);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Abbrechen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] {
        m_art = Art(rg_Art->checkedId());
        setModalResult(mv::vcl::mrOk);
    });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        m_art.clear();
        setModalResult(mv::vcl::mrCancel);
    });
}

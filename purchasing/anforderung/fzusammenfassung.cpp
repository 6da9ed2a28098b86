/*
 * Shows requisitions as a two-level tick tree and returns the numbers of the ticked ones.
 * _Anforderungen_Laden turns the rows into nodes with the static _Baum_Aufbauen and the nodes into
 * tree items; after that the item texts and ticks are the only data kept, so hakenGeaendert and
 * Auswahl read them back from the tree. A changed tick arrives in hakenGeaendert, which passes it
 * between group and children and sums the group again. m_laedt holds that handler off while code
 * itself fills or changes items.
 */
#include "purchasing/anforderung/fzusammenfassung.h"

#include <QBoxLayout>
#include <QFont>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QTreeWidget>

#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"

namespace {

// Data role in column 0 that carries the requisition number; a group row carries -1 there.
constexpr int kNummer = Qt::UserRole;

// An invalid date gives an empty text, which hakenGeaendert parses back into an invalid date. The
// format here and the one there must stay the same.
QString zfText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// empty dates sort after every date
bool zfFrueher(const QDate& a, const QDate& b)
{
    // Comes first so that two empty dates count as equal, which the sort needs for a consistent
    // order. An empty start value also loses against the first valid date, and the searches for
    // the earliest date rely on that.
    if (!a.isValid())
        return false;
    if (!b.isValid())
        return true;
    return a < b;
}

} // namespace

TFAnforderung_ZusammenfassungFertigungsteile::TFAnforderung_ZusammenfassungFertigungsteile(QWidget* owner)
    : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAnforderung_ZusammenfassungFertigungsteile"));
    setClassName(QStringLiteral("TFAnforderung_ZusammenfassungFertigungsteile"));
    setCaption(QStringLiteral("Bedarfsliste: Zusammenfassung von Fertigungsteilen für Übernahme in Auftrag"));
    resize(900, 550);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, caption(),
                                  QStringLiteral("Wählen Sie die Anforderungen aus, die in einen Fertigungsauftrag "
                                                 "übernommen werden sollen."),
                                  40));
    vst_Anforderungen = new QTreeWidget(this);
    vst_Anforderungen->setObjectName(QStringLiteral("vst_Anforderungen"));
    vst_Anforderungen->setHeaderLabels({QStringLiteral("Teilenummer"), QStringLiteral("Teilebezeichnung"),
                                        QStringLiteral("Termin"), QStringLiteral("Menge"), QStringLiteral("Losgröße")});
    vst_Anforderungen->setColumnWidth(0, 200);
    vst_Anforderungen->setColumnWidth(1, 300);
    v->addWidget(vst_Anforderungen, 1);
    auto* zeile = new QHBoxLayout;
    const auto knopf = [this, zeile](const char* name, const QString& text) {
        return fensterbau::knopfInZeile(this, zeile, name, text);
    };
    btn_AlleAuswaehlen = knopf("btn_AlleAuswaehlen", QStringLiteral("Alle auswählen"));
    btn_KeineAuswaehlen = knopf("btn_KeineAuswaehlen", QStringLiteral("Keine auswählen"));
    zeile->addStretch(1);
    btn_Uebernehmen = knopf("btn_Uebernehmen", QStringLiteral("Auswahl übernehmen"));
    btn_Abbrechen = knopf("btn_Abbrechen", QStringLiteral("Abbrechen"));
    v->addLayout(zeile);
    setCancelButton(btn_Abbrechen);
    connect(btn_AlleAuswaehlen, &QPushButton::clicked, this, [this] { _Alle_Haken_Setzen(true); });
    connect(btn_KeineAuswaehlen, &QPushButton::clicked, this, [this] { _Alle_Haken_Setzen(false); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrOk); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
    // The signal also comes for text and font changes; only column 0 carries the check box.
    connect(vst_Anforderungen, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* i, int spalte) {
        if (spalte == 0)
            hakenGeaendert(i);
    });
}

QList<TZfKnoten> TFAnforderung_ZusammenfassungFertigungsteile::_Baum_Aufbauen(QList<TZfAnforderung> Zeilen,
                                                                              const QSet<int>& Markiert)
{
    // The map keeps the part numbers sorted, and the stable sort at the end preserves that order
    // among nodes with the same date.
    QMap<QString, QList<TZfAnforderung>> teile;
    for (TZfAnforderung& z : Zeilen) {
        z.TeileBez.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        // Overwrites the tick the row came in with: only membership in the set counts.
        z.Markiert = Markiert.contains(z.Nummer);
        teile[z.TeileNr] << z;
    }
    QList<TZfKnoten> baum;
    for (auto it = teile.cbegin(); it != teile.cend(); ++it) {
        if (it.value().size() < 2) {
            baum << TZfKnoten{it.value().first(), {}};
            continue;
        }
        TZfKnoten g;
        g.Kinder = it.value();
        g.Zeile.TeileNr = it.key();
        g.Zeile.TeileBez = g.Kinder.first().TeileBez;
        g.Zeile.Losgroesse = g.Kinder.first().Losgroesse;
        // Ticked or not, each child counts here: 5 due on 10 March and 3 without a date make a
        // group of 8 due on 10 March. After a tick change in the group, hakenGeaendert replaces
        // this with the sum of the ticked children.
        for (const TZfAnforderung& k : g.Kinder) {
            g.Zeile.Menge += k.Menge;
            if (zfFrueher(k.Termin, g.Zeile.Termin))
                g.Zeile.Termin = k.Termin;
            g.Zeile.Markiert = g.Zeile.Markiert || k.Markiert;
        }
        baum << g;
    }
    std::stable_sort(baum.begin(), baum.end(),
                     [](const TZfKnoten& a, const TZfKnoten& b) { return zfFrueher(a.Zeile.Termin, b.Zeile.Termin); });
    return baum;
}

void TFAnforderung_ZusammenfassungFertigungsteile::_Gruppe_Summieren(const QList<TZfAnforderung>& Kinder, QDate& Termin,
                                                                    double& Menge)
{
    // Reset first, so a group without a ticked child yields an empty date and 0, whatever the
    // caller passed in.
    Termin = QDate();
    Menge = 0;
    for (const TZfAnforderung& k : Kinder) {
        if (!k.Markiert)
            continue;
        Menge += k.Menge;
        if (zfFrueher(k.Termin, Termin))
            Termin = k.Termin;
    }
}

void TFAnforderung_ZusammenfassungFertigungsteile::_Anforderungen_Laden(const QList<TZfAnforderung>& Zeilen,
                                                                       const QSet<int>& Markiert)
{
    // Set before the tree is touched and released after the last item: filling the items emits
    // itemChanged, and the handler would otherwise sum groups that are only half filled.
    m_laedt = true;
    vst_Anforderungen->clear();
    const QLocale de(QLocale::German, QLocale::Germany);
    const auto item = [&de](QTreeWidgetItem* i, const TZfAnforderung& z) {
        i->setText(0, z.TeileNr);
        i->setText(1, z.TeileBez);
        i->setText(2, zfText(z.Termin));
        // Must be written in the locale hakenGeaendert reads with: 1234.5 becomes "1.234,50" and
        // is parsed back to 1234.5.
        i->setText(3, de.toString(z.Menge, 'f', 2));
        i->setText(4, de.toString(z.Losgroesse, 'f', 2));
        i->setData(0, kNummer, z.Nummer);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(0, z.Markiert ? Qt::Checked : Qt::Unchecked);
    };
    for (const TZfKnoten& k : _Baum_Aufbauen(Zeilen, Markiert)) {
        auto* i = new QTreeWidgetItem(vst_Anforderungen);
        item(i, k.Zeile);
        if (!k.Gruppe())
            continue;
        QFont f = i->font(0);
        f.setBold(true);
        for (int s = 0; s < 5; ++s)
            i->setFont(s, f);
        for (const TZfAnforderung& z : k.Kinder)
            item(new QTreeWidgetItem(i), z);
        i->setExpanded(true);
    }
    m_laedt = false;
}

void TFAnforderung_ZusammenfassungFertigungsteile::hakenGeaendert(QTreeWidgetItem* Item)
{
    if (m_laedt)
        return;
    m_laedt = true;
    // A group row has children and a requisition inside a group has a parent. A single requisition
    // has neither, so gruppe is null and there is nothing to pass on or to sum.
    QTreeWidgetItem* gruppe = Item->childCount() > 0 ? Item : Item->parent();
    // The children take the group's tick before the loop below reads them, so the new sum already
    // rests on the new state.
    if (Item->childCount() > 0)
        for (int i = 0; i < Item->childCount(); ++i)
            Item->child(i)->setCheckState(0, Item->checkState(0));
    if (gruppe) {
        // the group shows what its ticked requisitions add up to
        QList<TZfAnforderung> kinder;
        bool eines = false;
        for (int i = 0; i < gruppe->childCount(); ++i) {
            QTreeWidgetItem* c = gruppe->child(i);
            TZfAnforderung z;
            z.Markiert = c->checkState(0) == Qt::Checked;
            z.Menge = QLocale(QLocale::German, QLocale::Germany).toDouble(c->text(3));
            z.Termin = QDate::fromString(c->text(2), QStringLiteral("dd.MM.yyyy"));
            eines = eines || z.Markiert;
            kinder << z;
        }
        QDate termin;
        double menge = 0;
        _Gruppe_Summieren(kinder, termin, menge);
        gruppe->setText(2, zfText(termin));
        gruppe->setText(3, QLocale(QLocale::German, QLocale::Germany).toString(menge, 'f', 2));
        // The group stays ticked as long as one child is: unticking one of two keeps it, unticking
        // both clears it.
        gruppe->setCheckState(0, eines ? Qt::Checked : Qt::Unchecked);
    }
    m_laedt = false;
}

void TFAnforderung_ZusammenfassungFertigungsteile::_Alle_Haken_Setzen(bool Haken)
{
    for (int i = 0; i < vst_Anforderungen->topLevelItemCount(); ++i) {
        QTreeWidgetItem* t = vst_Anforderungen->topLevelItem(i);
        // m_laedt has to be false here, since a group's new tick reaches its children only through
        // itemChanged and hakenGeaendert.
        t->setCheckState(0, Haken ? Qt::Checked : Qt::Unchecked);
    }
}

QList<int> TFAnforderung_ZusammenfassungFertigungsteile::Auswahl() const
{
    QList<int> l;
    for (int i = 0; i < vst_Anforderungen->topLevelItemCount(); ++i) {
        QTreeWidgetItem* t = vst_Anforderungen->topLevelItem(i);
        // A group adds its ticked children and never itself, because its own number is -1 and
        // names no requisition.
        if (t->childCount() == 0) {
            if (t->checkState(0) == Qt::Checked)
                l << t->data(0, kNummer).toInt();
            continue;
        }
        for (int c = 0; c < t->childCount(); ++c)
            if (t->child(c)->checkState(0) == Qt::Checked)
                l << t->child(c)->data(0, kNummer).toInt();
    }
    return l;
}

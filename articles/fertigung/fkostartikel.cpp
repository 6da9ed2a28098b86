// The articles linked to a cost centre.
#include "articles/fertigung/fkostartikel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Column numbers of grd_Artikel. Their order has to match the header labels, and their number the
// 5 columns set in the constructor.
enum { spAuswahl, spArtikelNr, spBezeichnung, spTyp, spKopie };

// Qt draws a check box only once a check state is set, so it is set for the unticked case too.
// Without the editable flag the user can tick the cell but not type into it.
QTableWidgetItem* haken(bool an)
{
    auto* i = new QTableWidgetItem;
    i->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    i->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    return i;
}

// The flags leave out Qt::ItemIsEditable, so the text can be selected but not changed; Gewaehlte
// relies on it when it reads the article number back from the cell.
QTableWidgetItem* text(const QString& t)
{
    auto* i = new QTableWidgetItem(t);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return i;
}

} // namespace

TFKost_Artikel::TFKost_Artikel(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FKost_Artikel"));
    const QString kopf =
        QStringLiteral("Folgende Artikel sind mit der Kostenstelle verknüpft und werden in die Stückliste übernommen.");
    setCaption(kopf);
    resize(640, 360);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(kopf, this));
    lbl_Titel = benannt(new QLabel(this), "lbl_Titel");
    l->addWidget(lbl_Titel);
    grd_Artikel = benannt(new QTableWidget(0, 5, this), "grd_Artikel");
    grd_Artikel->setHorizontalHeaderLabels({QStringLiteral("Auswahl"), QStringLiteral("Artikelnummer"),
                                            QStringLiteral("Artikelbezeichnung"), QStringLiteral("Artikeltyp"),
                                            QStringLiteral("Kopie~erzeugen")});
    grd_Artikel->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(grd_Artikel, 1);
    auto* k = new QHBoxLayout;
    k->addStretch(1);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    k->addWidget(btn_Uebernehmen);
    k->addWidget(btn_Abbrechen);
    l->addLayout(k);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Abbrechen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_UebernehmenClick(); }); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_AbbrechenClick(); }); });
}

// The rows are loaded on showing and not in the constructor, because the caller sets KostenstNr in
// between. Showing the form again reloads them and drops the ticks made before.
void TFKost_Artikel::doShow()
{
    mv::vcl::Form::doShow();
    _Artikel_zu_Kostenstelle_Ermitteln();
}

void TFKost_Artikel::_Artikel_zu_Kostenstelle_Ermitteln()
{
    // Emptied first, so that a repeated call does not list the articles twice.
    grd_Artikel->setRowCount(0);
    try {
        mv::db::Transaction t;
        t.setParams(datenzugriff::rcParameter());
        datenzugriff::gebunden(&t);
        TransaktionsWaechter waechter(&t);
        // The outer join keeps a link whose article is missing in ARTIKEL. Its number still
        // appears, since it comes from KOST_ARTIKEL, but there is no description or type to show.
        auto q = datenzugriff::abfrage(
            &t,
            QStringLiteral("select K.ARTIKELKOPIE_ERZEUGEN, K.ARTIKELNR, K.KOSTENSTELLE, K.NUMMER, A.ARTIKELBEZ, A.TYP "
                           "from KOST_ARTIKEL K left outer join ARTIKEL A on (A.ARTIKELNR = K.ARTIKELNR) where "
                           "(K.KOSTENSTELLE = :iKostNr) order by K.NUMMER"),
            {{QStringLiteral("iKostNr"), KostenstNr}});
        q->open();
        for (; !q->eof(); q->next()) {
            const int r = grd_Artikel->rowCount();
            grd_Artikel->insertRow(r);
            grd_Artikel->setItem(r, spAuswahl, haken(false));
            grd_Artikel->setItem(r, spArtikelNr, text(q->fieldByName(QStringLiteral("ARTIKELNR")).asString()));
            grd_Artikel->setItem(r, spBezeichnung, text(q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString()));
            grd_Artikel->setItem(r, spTyp, text(q->fieldByName(QStringLiteral("TYP")).asString().trimmed()));
            // Only exactly "J" ticks the box. It is a preset: the user can change it, and
            // Gewaehlte takes the state of the box, not the stored value.
            grd_Artikel->setItem(r, spKopie,
                                 haken(q->fieldByName(QStringLiteral("ARTIKELKOPIE_ERZEUGEN")).asString() == QLatin1String("J")));
        }
        q->close();
        waechter.festschreiben();
    } catch (const std::exception& e) {
        // After a failure the title carries no count, and the return below skips both the count
        // and the automatic tick.
        lbl_Titel->setText(QStringLiteral("Mit Kostenstelle ") + QString::number(KostenstNr)
                           + QStringLiteral(" verknüpfte Artikel"));
        _Fehlermeldung(QStringLiteral("TFKost_Artikel._Artikel_zu_Kostenstelle_Ermitteln()"),
                                    QStringLiteral("Problem beim Ermitteln der Artikel zu Kostenstelle.\r\n")
                                        + QString::fromUtf8(e.what()),
                                    QString::fromUtf8(e.what()), &e);
        return;
    }
    lbl_Titel->setText(QStringLiteral("Mit Kostenstelle ") + QString::number(KostenstNr)
                       + QStringLiteral(" verknüpfte Artikel [Anzahl: ") + QString::number(grd_Artikel->rowCount())
                       + QLatin1Char(']'));
    // With one row there is nothing to choose between, so it is ticked; with two or more all start
    // unticked.
    if (grd_Artikel->rowCount() == 1)
        grd_Artikel->item(0, spAuswahl)->setCheckState(Qt::Checked);
}

// Collects the ticked rows from the grid in the order shown, which is that of K.NUMMER. Each entry
// pairs the article number with the state of its copy box. The grid is the only store, so the form
// must still exist when this is called, also after closing. The list is empty when nothing is
// ticked.
QList<TStuecklisteBearbeitung::TVerknuepft> TFKost_Artikel::Gewaehlte() const
{
    QList<TStuecklisteBearbeitung::TVerknuepft> l;
    for (int r = 0; r < grd_Artikel->rowCount(); ++r)
        if (grd_Artikel->item(r, spAuswahl)->checkState() == Qt::Checked)
            l.append({grd_Artikel->item(r, spArtikelNr)->text(),
                      grd_Artikel->item(r, spKopie)->checkState() == Qt::Checked});
    return l;
}

void TFKost_Artikel::btn_UebernehmenClick()
{
    // With an empty grid the click does nothing and the dialog stays open. Rows without a tick do
    // not stop it: the choice is then "Ok" and Gewaehlte returns an empty list.
    if (grd_Artikel->rowCount() == 0)
        return;
    _Auswahl_Geben(this, TAuswahl(QStringLiteral("Ok")));
    Uebernommen = true;
    setModalResult(mv::vcl::mrOk);
    close();
}

// Withdraws the choice and resets Uebernommen, so that a form shown again after an earlier
// "Übernehmen" does not still report the old result. Both are set before close, so they are in
// place when the caller continues.
void TFKost_Artikel::btn_AbbrechenClick()
{
    _Auswahl_Zuruecknehmen(this);
    Uebernommen = false;
    setModalResult(mv::vcl::mrCancel);
    close();
}

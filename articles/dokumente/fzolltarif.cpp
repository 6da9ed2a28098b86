/*
 * Gives one customs tariff number to many articles at once, and holds a small dialog that shows a
 * text and returns the user's answer. In the assignment window the tree picks a group,
 * Gruppe_Waehlen remembers it and reloads the article list, and Bedingungen passes it to the
 * query. Zuweisen and Aufheben both end in zuordnen, which asks once, writes the marked articles
 * one by one and reloads the same group. The tree and the tariff table are filled once, in the
 * constructor. An article stores the NUMMER of the tariff row, while the user sees its
 * ZOLLTARIFNUMMER text.
 */
#include "articles/dokumente/fzolltarif.h"

#include <QHBoxLayout>
#include <QBoxLayout>
#include <algorithm>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "articles/daten/dataartikel.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

namespace {

// Starts with no rows and takes its column count from the titles. The parent widget owns the table
// and deletes it.
QTableWidget* tabelle(QWidget* eltern, const char* name, const QStringList& titel)
{
    auto* t = benannt(new QTableWidget(0, int(titel.size()), eltern), name);
    t->setHorizontalHeaderLabels(titel);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

} // namespace

TFZolltarifnummernArtikelGruppen::TFZolltarifnummernArtikelGruppen(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFZolltarifnummernArtikelGruppen"),
                     QStringLiteral("Einpflegen der Zolltarifnummern über Warengruppen"));
    // the window's name as rights and layouts know it
    setObjectName(QStringLiteral("FZolltarifnummernArtikelGruppen"));
    resize(1000, 600);
    // Both pointers name the same grid of the base window, so whatever is done through grd_Artikel
    // also acts on grd_Liste.
    grd_Artikel = grd_Liste;
    grd_Artikel->setObjectName(QStringLiteral("grd_Artikel"));
    // The outer joins keep articles that have no group or no tariff number yet, which are the ones
    // to be filled in. ARTIKELBEZ has to stay the second column because Reihenfolge sorts by
    // position.
    Abfrage_Setzen(QStringLiteral("select A.nummer, substring(A.artikelbez from 1 for 250) as ARTIKELBEZ, A.artikelnr, "
                                  "z.zolltarifnummer, G.gruppenname from Artikel A left outer join Artikelgruppen G on "
                                  "(A.gruppennr = G.nummer) left outer join zolltarifnummern z on (z.nummer = "
                                  "a.zolltarifnummer)"));
    // The key is the article number, not A.nummer; zuordnen reads the same ARTIKELNR from the
    // marked rows and updates by it.
    Schluessel_Setzen(QStringLiteral("ARTIKEL"), QStringLiteral("ARTIKELNR"));
    Aktion_Anbieten(Action_Loeschen, false);
    Spalte(QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnr. *"));
    Spalte(QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbez. *"));
    Spalte(QStringLiteral("GRUPPENNAME"), QStringLiteral("Gruppe"));
    Spalte(QStringLiteral("ZOLLTARIFNUMMER"), QStringLiteral("Zolltarifnummer"));
    Anzahl_Anzeigen(QStringLiteral("Anzahl: %1"));

    tv_Warengruppen = benannt(new QTreeWidget(this), "tv_Warengruppen");
    tv_Warengruppen->setHeaderHidden(true);
    Seitenbereich_Setzen(tv_Warengruppen);
    grd_Zolltarif = tabelle(this, "grd_Zolltarif", {QStringLiteral("Zolltarifnummer"), QStringLiteral("Beschreibung")});
    grd_Zolltarif->setSelectionMode(QAbstractItemView::SingleSelection);
    Seitenbereich_Setzen(grd_Zolltarif, true);
    btn_Zuweisen = fensterbau::knopf(ip_Fuss, QStringLiteral("btn_Zuweisen"), QStringLiteral("Zolltarifnummer zuweisen"));
    btn_Aufheben = fensterbau::knopf(ip_Fuss, QStringLiteral("btn_Aufheben"), QStringLiteral("Zolltarifnummer aufheben"));
    Knopfleiste()->insertWidget(0, btn_Zuweisen);
    Knopfleiste()->insertWidget(1, btn_Aufheben);
    connect(btn_Zuweisen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Zuweisen(); }); });
    connect(btn_Aufheben, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Aufheben(); }); });
    // The current item can become null, for instance when the tree is cleared, hence the check.
    // The group number sits in the item's UserRole data. As the connection is made before the tree
    // is filled, an item that becomes current during filling already loads its group.
    connect(tv_Warengruppen, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i) {
        if (i)
            Gruppe_Waehlen(i->data(0, Qt::UserRole).toInt());
    });

    // Declared outside the try block so that it outlives the guard and the query that use it. One
    // try covers both fills: if the tree throws, the tariff table stays empty, and the window
    // still comes up after the message.
    mv::db::Transaction t;
    try {
        if (_dataArtikel)
            _Ergebnis_Zeigen(_dataArtikel->_Warengruppen_Baum_Fuellen(tv_Warengruppen), QStringLiteral("T_dataBasisdaten._Gruppenbaum_Fuellen()"));
        datenzugriff::gebunden(&t);
        TransaktionsWaechter waechter(&t);
        auto q = datenzugriff::abfrage(&t, QStringLiteral("select z.* from zolltarifnummern z order by z.zolltarifnummer"));
        for (q->open(); !q->eof(); q->next()) {
            const int r = grd_Zolltarif->rowCount();
            grd_Zolltarif->insertRow(r);
            auto* nr = new QTableWidgetItem(q->fieldByName(QStringLiteral("ZOLLTARIFNUMMER")).asString());
            // The visible text and the hidden key travel together in column 0; Zuweisen takes the
            // text for its messages and the key for the update.
            nr->setData(Qt::UserRole, q->fieldByName(QStringLiteral("NUMMER")).asInteger());
            grd_Zolltarif->setItem(r, 0, nr);
            grd_Zolltarif->setItem(r, 1, new QTableWidgetItem(q->fieldByName(QStringLiteral("BESCHREIBUNG")).asString()));
        }
        q->close();
        waechter.festschreiben();
        // Gives the table a current row from the start, which Zuweisen relies on. Without tariff
        // rows there is none, and Zuweisen returns without asking.
        if (grd_Zolltarif->rowCount() > 0)
            grd_Zolltarif->selectRow(0);
    } catch (const std::exception&) {
        mv::vcl::messageDlg(QStringLiteral("Fehler beim Öffnen der Warengruppen!"), mv::vcl::MsgType::Error,
                            mv::vcl::mbAbort);
    }
}

void TFZolltarifnummernArtikelGruppen::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // The group condition is added in every case. Until a group is chosen m_gruppe is -1, so the
    // query asks for articles of group -1 rather than for all articles.
    Sql << QStringLiteral("A.GruppenNr = :GRUPPE");
    Werte.insert(QStringLiteral("GRUPPE"), m_gruppe);
}

QString TFZolltarifnummernArtikelGruppen::Reihenfolge() const
{
    // Position 2 is ARTIKELBEZ in the select list set by the constructor; a column put in before
    // it would silently change the sort order.
    return QStringLiteral("order by 2");
}

void TFZolltarifnummernArtikelGruppen::Gruppe_Waehlen(int gruppe)
{
    // The group must be stored before Aktualisieren, because Bedingungen reads m_gruppe when the
    // query is put together.
    m_gruppe = gruppe;
    Aktualisieren();
    grd_Artikel->SelectNone();
}

void TFZolltarifnummernArtikelGruppen::Alles_Markieren()
{
    grd_Artikel->SelectAll();
}

void TFZolltarifnummernArtikelGruppen::Zuweisen()
{
    const int r = grd_Zolltarif->currentRow();
    // currentRow() is -1 when no row is current, and item() would then give a null pointer.
    if (r < 0)
        return;
    zuordnen(grd_Zolltarif->item(r, 0)->text(), grd_Zolltarif->item(r, 0)->data(Qt::UserRole).toInt());
}

void TFZolltarifnummernArtikelGruppen::Aufheben()
{
    // Removing a number writes 0, not NULL, through the same path as assigning one. The outer join
    // then shows an empty tariff column, provided no tariff row has NUMMER 0.
    zuordnen(QString(), 0);
}

void TFZolltarifnummernArtikelGruppen::zuordnen(const QString& text, int nummer)
{
    // the marked articles in list order
    QStringList artikel;
    // The article numbers are copied out first, so the loop below does not depend on the grid or
    // its marks while messages are open.
    for (const TZeile& z : Markierte_Zeilen())
        artikel << z.value(QStringLiteral("ARTIKELNR")).toString();
    if (artikel.isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den ausgewählten Artikeln die Zolltarifnummer ") + text
                                + QStringLiteral(" zuweisen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    for (const QString& a : artikel) {
        // Each pass has its own transaction and its own try block. If the second of three articles
        // fails, its guard is left without festschreiben, the message appears, and the third is
        // still written.
        mv::db::Transaction t;
        try {
            datenzugriff::gebunden(&t);
            TransaktionsWaechter waechter(&t);
            datenzugriff::ausfuehren(&t,
                                   QStringLiteral("update artikel a set a.zolltarifnummer = :ZOLLTARIFNUMMER where "
                                                  "a.artikelnr = :ARTIKELNR"),
                                   {{QStringLiteral("ZOLLTARIFNUMMER"), nummer}, {QStringLiteral("ARTIKELNR"), a}});
            waechter.festschreiben();
        } catch (const std::exception& e) {
            mv::vcl::messageDlg(QStringLiteral("Es ist ein Fehler bei der Zuweisung der Zolltarifnummer ") + text
                                    + QStringLiteral(" an den Artikel ") + a + QStringLiteral(" aufgetreten.")
                                    + QStringLiteral("\r\n\r\n") + datenzugriff::fehlerText(e),
                                mv::vcl::MsgType::Error, mv::vcl::mbOK);
        }
    }
    // Reloads the group even after failures, so the new numbers show. The marks are cleared as
    // well, so articles that failed have to be marked again for another attempt.
    Gruppe_Waehlen(m_gruppe);
}

TFFremdSprachTextUebernahme::TFFremdSprachTextUebernahme(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FFremdSprachTextUebernahme"));
    const QString kopf = QStringLiteral("Zum Übernehmen des fremdsprachigen Textes klicken Sie auf den Schalter "
                                        "\"Übernehmen\".");
    setCaption(kopf);
    resize(600, 400);
    auto* l = new QVBoxLayout(this);
    auto* titel = new QLabel(kopf, this);
    titel->setWordWrap(true);
    l->addWidget(titel);
    re_Text = benannt(new QTextEdit(this), "re_Text");
    re_Text->setReadOnly(true);
    l->addWidget(re_Text, 1);
    auto* k = new QHBoxLayout;
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    k->addStretch(1);
    k->addWidget(btn_Uebernehmen);
    k->addWidget(btn_Abbrechen);
    l->addLayout(k);
    // The answer leaves the window only as a modal result: mrOk for taking the text over, mrCancel
    // for not. The dialog itself stores nothing, so the caller has to act on the result.
    setModalResultButton(btn_Uebernehmen, mv::vcl::mrOk);
    setModalResultButton(btn_Abbrechen, mv::vcl::mrCancel);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Abbrechen);
}

void TFFremdSprachTextUebernahme::_Text_Anfuegen(const QString& text)
{
    // append() adds a new paragraph after what is already there, so several calls build up one
    // text. Text that looks like HTML is shown formatted, as QTextEdit detects the format by
    // itself.
    re_Text->append(text);
}

/*
 * Base for settings pages that edit one or more database lists and save them together. A page
 * registers its lists with Liste_Einrichten, which ties a query, a data source and a grid to the
 * page's single transaction and keeps them in m_listen. FormCreate then opens them all, so the
 * lists have to be registered before it runs. Edits stay cached in the queries until
 * _Daten_Aktualisieren writes them, closes the queries and reopens them on the same rows; closing
 * the page takes the same path.
 */
#include "admin/settings/einstellungsseite.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/datensatzschreiben.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

TFEinstellungsseite::TFEinstellungsseite(QWidget* owner, const QString& Klasse, const QString& Titel)
    : TFQuorForm_MV(owner)
{
    // The object name is the class name without its first letter, so "TFSeite" becomes "FSeite".
    setObjectName(Klasse.mid(1));
    setClassName(Klasse);
    setCaption(Titel);
    resize(760, 480);
    m_layout = new QVBoxLayout(this);
    ip_Hinweis = fensterbau::kopf(this, QStringLiteral("Hinweis"), QString(), 40, "ip_Hinweis");
    m_layout->addWidget(ip_Hinweis);
    // Hidden until Hinweis is given a title or a text.
    ip_Hinweis->hide();
    m_knoepfe = new QHBoxLayout;
    m_knoepfe->addStretch();
    m_layout->addLayout(m_knoepfe);
    IBTransView = fensterbau::transaktion(this, "IBTransView");
    IBTransView->setDefaultAction(mv::db::Transaction::Action::CommitRetaining);
}

TFEinstellungsseite::~TFEinstellungsseite() = default;

// Returns the list's position in m_listen. That position is also its place in the key list that
// _Daten_Aktualisieren hands to wiederOeffnen.
int TFEinstellungsseite::Liste_Einrichten(const char* Name, const QString& Select, const QString& Tabelle,
                                          const QString& Schluessel, const QStringList& Spalten,
                                          const QString& Fehlertext, const QList<TRasterSpalte>& Raster,
                                          QBoxLayout* Layout)
{
    TListe l;
    l.Query = benannt(new mv::db::Query(this), Name);
    l.Query->setTransaction(IBTransView);
    l.Query->setSql(Select);
    // the page's changes are kept until it saves them together
    l.Query->setCachedUpdates(true);
    // Without a table name no write statements are set up for the query.
    if (!Tabelle.isEmpty())
        fensterbau::schreibSql(l.Query, Tabelle, Spalten, Schluessel);
    l.Quelle = new mv::db::DataSource(this);
    l.Quelle->setDataSet(l.Query);
    l.Schluessel = Schluessel;
    l.Fehlertext = Fehlertext;
    // The grid takes the query's name with its first four characters replaced: "qry_X" gives
    // "grd_X".
    l.Grid = benannt(new mv::comp::TwowDBGrid(this), QStringLiteral("grd_%1").arg(QLatin1String(Name).mid(4)).toLatin1().constData());
    l.Grid->KeyField = Schluessel;
    _Raster_Einrichten(l.Grid, l.Quelle, Raster);
    (Layout ? Layout : m_layout)->addWidget(l.Grid, 1);
    const int index = int(m_listen.size());
    // The hook captures the index, not the local l, which is gone by the time a record is posted.
    // Nach_Post_Aktualisieren is read at each post, so a page can switch it on after registering
    // the list.
    l.Query->afterPost = [this, index](mv::db::DataSet&) {
        if (!m_listen[index].Nach_Post_Aktualisieren || m_aktualisierenAngefordert)
            return;
        // Several posts before the event loop runs again lead to one refresh. The flag is cleared
        // before the refresh starts, so that a later post can ask for another.
        m_aktualisierenAngefordert = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_aktualisierenAngefordert = false;
                _Daten_Aktualisieren();
            },
            Qt::QueuedConnection);
    };
    m_listen.append(l);
    return index;
}

QPushButton* TFEinstellungsseite::Knopf(const char* Name, const QString& Text, const QString& Hinweis,
                                         std::function<void()> Aktion)
{
    auto* b = benannt(new QPushButton(Text, this), Name);
    b->setToolTip(Hinweis);
    // The stretch stays the last item, so buttons line up from the left in the order they are
    // created: the first goes to position 0, the second to position 1, with the stretch behind
    // them.
    m_knoepfe->insertWidget(m_knoepfe->count() - 1, b);
    connect(b, &QPushButton::clicked, this, [Aktion = std::move(Aktion)] { Aktion(); });
    return b;
}

void TFEinstellungsseite::Hinweis(const QString& Titel, const QString& Text)
{
    ip_Hinweis->SetTitle(Titel);
    ip_Hinweis->SetCaption(Text);
    ip_Hinweis->setVisible(!Titel.isEmpty() || !Text.isEmpty());
}

bool TFEinstellungsseite::Frage(const QString& Text)
{
    // Any answer but Yes, including closing the dialog, counts as no.
    return mv::vcl::messageDlg(Text, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

bool TFEinstellungsseite::Loeschen_Fragen(const QString& Vor, const QString& Wert, const QString& Nach)
{
    return Frage(Vor + QLatin1Char('"') + Wert + QLatin1Char('"') + Nach);
}

// Binds the transaction and the queries, starts the transaction and then opens the queries, in
// that order. Queries already open are left alone, so it can be called again. False when
// _dataGlobal is missing, the transaction fails or a list does not open.
bool TFEinstellungsseite::_Daten_Oeffnen()
{
    if (!_dataGlobal)
        return false;
    fensterbau::anbinden({IBTransView}, {});
    for (const TListe& l : m_listen)
        fensterbau::anbinden({}, {l.Query});
    try {
        _dataGlobal->_Transaktion(IBTransView, 0);
    } catch (const std::exception& e) {
        // value(0) gives an empty entry when the page has no lists, where an index would run out
        // of range.
        _Fehlermeldung(className() + QStringLiteral("._Daten_Oeffnen"), m_listen.value(0).Fehlertext,
                                    QString(), &e);
        return false;
    }
    bool ok = true;
    for (const TListe& l : m_listen) {
        // The call stands before "&& ok" so that the remaining lists are still opened after one
        // has failed.
        if (!l.Query->active())
            ok = _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(l.Query, l.Fehlertext), QStringLiteral("_DatasetOpen")) && ok;
    }
    return ok;
}

bool TFEinstellungsseite::wiederOeffnen(const QList<QVariant>& Schluessel)
{
    bool ok = _Daten_Oeffnen();
    for (int i = 0; i < m_listen.size(); ++i) {
        const TListe& l = m_listen[i];
        // An invalid key means that no row was remembered for this list. A key that is no longer
        // found is no error either; only an exception makes the result false.
        if (!l.Query->active() || !Schluessel.value(i).isValid())
            continue;
        try {
            l.Query->locate(l.Schluessel, Schluessel.value(i));
        } catch (const std::exception& e) {
            _Fehlermeldung_Dataset(l.Query, className() + QStringLiteral("._Daten_Aktualisieren"),
                                                QStringLiteral("Der Datensatz konnte nicht wieder gefunden werden."),
                                                QString(), &e);
            ok = false;
        }
    }
    return ok;
}

void TFEinstellungsseite::Seite_Speichern()
{
    _Daten_Aktualisieren();
}

bool TFEinstellungsseite::_Daten_Aktualisieren()
{
    if (!_dataGlobal)
        return false;
    const QString routine = className() + QStringLiteral("._Daten_Aktualisieren");
    QList<QVariant> schluessel;
    QList<mv::db::Query*> queries;
    for (const TListe& l : m_listen) {
        QVariant s;
        // Keys are read before writing and closing, while the current row is still known. Compound
        // keys, joined by ";", are not remembered, and those lists are not put back on their row.
        if (l.Query->active() && !l.Query->isEmpty() && !l.Schluessel.contains(QLatin1Char(';')))
            s = l.Query->fieldByName(l.Schluessel).value();
        schluessel << s;
        queries << l.Query;
    }
    // all changes of the page written together; refused, none is
    if (!_Ergebnis_Zeigen(Aenderungen_Schreiben(queries, QStringLiteral("Die Änderungen konnten nicht gespeichert werden.")),
                          routine))
        return false;
    // read anew what the database holds now, on the same rows
    for (const TListe& l : m_listen)
        l.Query->close();
    return wiederOeffnen(schluessel);
}

TErgebnis<> TFEinstellungsseite::Aenderungen_Schreiben(const QList<mv::db::Query*>& Queries, const QString& Meldung)
{
    // Every query has to pass satzSchreiben before any change is sent; the first refusal ends the
    // save and is returned for display.
    for (mv::db::Query* q : Queries) {
        if (TErgebnis<> r = datensatz::satzSchreiben(q); !r)
            return r;
    }
    return datensatz::aenderungenSchreiben(IBTransView, Queries, Meldung);
}

void TFEinstellungsseite::FormCreate()
{
    _Daten_Oeffnen();
}

void TFEinstellungsseite::doDestroy()
{
    // Saving reopens the queries, so they have to be closed again here before the transaction is
    // ended; the base class comes last.
    _Daten_Aktualisieren();
    for (const TListe& l : m_listen)
        l.Query->close();
    fensterbau::abschliessen(IBTransView);
    TFQuorForm_MV::doDestroy();
}

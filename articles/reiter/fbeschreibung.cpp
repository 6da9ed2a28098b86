/*
 * Lets the user edit an article's own description and, for a chosen language, its foreign name and
 * description. The own text is bound to the host's article dataset through ds_Artikel; the foreign
 * texts live in one row held by Fremdtexte, which both lower editors share. Choosing a language
 * runs bezeichnungLaden, which has Fremdtexte switch to the row for that language. The foreign row
 * is saved when an editor loses the focus, before another article or a fresh language list is
 * loaded, and when the page closes. Results are shown through _Ergebnis_Zeigen, and a failed save
 * keeps the language from changing.
 */
#include "articles/reiter/fbeschreibung.h"

#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "admin/texts/dbrichedit.h"
#include "articles/reiter/fremdtexte.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

TFArtikel_Beschreibung::TFArtikel_Beschreibung(QWidget* owner) : TArtikelReiter(owner)
{
    setObjectName(QStringLiteral("FArtikel_Beschreibung"));
    setClassName(QStringLiteral("TFArtikel_Beschreibung"));
    ta_View = fensterbau::transaktion(this, "ta_View");
    Fremdtexte = new TArtikelFremdtexte(this);
    Fremdtexte->setObjectName(QStringLiteral("Fremdtexte"));
    ds_Artikel = new mv::db::DataSource(this);
    ds_Artikel->setObjectName(QStringLiteral("ds_Artikel"));
    ds_Bezeichnung = new mv::db::DataSource(this);
    ds_Bezeichnung->setObjectName(QStringLiteral("ds_Bezeichnung"));
    ds_Bezeichnung->setDataSet(Fremdtexte->ibArtikel_Bezeichnung);

    auto* v = new QVBoxLayout(this);
    auto* lang = benannt(new QGroupBox(QStringLiteral("Beschreibung (Bearbeiten mit [F2])"), this), "gb_Artbeschr");
    auto* lv = new QVBoxLayout(lang);
    re_Artbeschr = benannt(new TDBRichEdit(lang), "re_Artbeschr");
    // Binding works by data source and field name; ds_Artikel gets its dataset only in the first
    // _Laden.
    re_Artbeschr->bind(ds_Artikel, QStringLiteral("ARTBESCHR"));
    lv->addWidget(re_Artbeschr);
    v->addWidget(lang, 1);

    auto* fremd = benannt(new QGroupBox(QStringLiteral("Fremdsprache"), this), "gb_Fremdsprache");
    auto* fv = new QVBoxLayout(fremd);
    auto* zeile = new QHBoxLayout;
    lcSprache = benannt(new QComboBox(fremd), "lcSprache");
    img_Flagge = benannt(new QLabel(fremd), "img_Flagge");
    btn_SprachenAktualisieren =
        fensterbau::knopf(fremd, QStringLiteral("btn_SprachenAktualisieren"), QStringLiteral("Sprachen aktualisieren"));
    zeile->addWidget(new QLabel(QStringLiteral("Sprache"), fremd));
    zeile->addWidget(lcSprache, 1);
    zeile->addWidget(img_Flagge);
    zeile->addWidget(btn_SprachenAktualisieren);
    fv->addLayout(zeile);
    fv->addWidget(new QLabel(QStringLiteral("Bezeichnung (Bearbeiten mit [F2])"), fremd));
    re_Bezeichnung = benannt(new TDBRichEdit(fremd), "re_Bezeichnung");
    re_Bezeichnung->bind(ds_Bezeichnung, QStringLiteral("BEZEICHNUNG"));
    fv->addWidget(re_Bezeichnung, 1);
    fv->addWidget(new QLabel(QStringLiteral("Beschreibung (Bearbeiten mit [F2])"), fremd));
    re_Beschreibung = benannt(new TDBRichEdit(fremd), "re_Beschreibung");
    re_Beschreibung->bind(ds_Bezeichnung, QStringLiteral("BESCHREIBUNG"));
    fv->addWidget(re_Beschreibung, 2);
    v->addWidget(fremd, 2);
    // Only the two foreign editors are watched. The upper editor writes into the host's dataset,
    // which this page does not post.
    re_Bezeichnung->installEventFilter(this);
    re_Beschreibung->installEventFilter(this);

    // Fires on changes made by code too, so methods that set the box themselves block its signals
    // first.
    connect(lcSprache, &QComboBox::currentIndexChanged, this, [this] { bezeichnungLaden(); });
    connect(btn_SprachenAktualisieren, &QPushButton::clicked, this, [this] { _Sprachen_Aktualisieren(); });
}

TFArtikel_Beschreibung::~TFArtikel_Beschreibung()
{
    // the article form lets its tabs go without their destroy step: the
    // row is written (or what cannot be written told) while the page stands
    try {
        fremdtexteSchliessen();
    } catch (...) {
        // the page goes either way; a destructor must not throw
    }
}

// Closes the foreign row and shows what could not be written. Nothing is returned, because the
// callers (destructor, doDestroy and _Laden without an article) go on in either case.
void TFArtikel_Beschreibung::fremdtexteSchliessen()
{
    _Ergebnis_Zeigen(Fremdtexte->_Schliessen(), QStringLiteral("TFArtikel_Beschreibung._Bezeichnung_Speichern()"));
}

// Gives the language number stored with the entry, not its position in the box; -1 means that
// nothing is selected.
int TFArtikel_Beschreibung::sprache() const
{
    return lcSprache->currentIndex() < 0 ? -1 : lcSprache->currentData().toInt();
}

// Refills the box and the flag pictures. Signals are blocked meanwhile, so no text is loaded here
// and the caller has to run bezeichnungLaden afterwards.
void TFArtikel_Beschreibung::sprachenLaden()
{
    const QSignalBlocker sperre(lcSprache);
    // Must be read before clear(), which drops the selection.
    const int vorher = sprache();
    lcSprache->clear();
    m_flaggen.clear();
    try {
        transaktionFestschreiben(ta_View);
        auto q = datenzugriff::abfrage(datenzugriff::gebunden(ta_View),
                                     QStringLiteral("select s.* from SPRACHE s order by s.BEZEICHNUG"));
        ta_View->start();
        q->open();
        for (; !q->eof(); q->next()) {
            const int nr = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            lcSprache->addItem(q->fieldByName(QStringLiteral("BEZEICHNUG")).asString(), nr);
            // Keeps the picture bytes by language number, so a change of language needs no further
            // query for the flag.
            m_flaggen.insert(nr, q->fieldByName(QStringLiteral("FLAGGE")).asBytes());
        }
        q->close();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFArtikel_Beschreibung._Sprachen_Aktualisieren()"),
                                    QStringLiteral("Fehler beim Ausführen der Abfrage (Sprachen ermitteln)."),
                                    datenzugriff::fehlerText(e), &e);
    }
    // Restores the language by number, as its position may have moved: language 3 from index 1 is
    // found again at index 2. If it is gone, or none was chosen before, the first entry is taken;
    // an empty box gets -1.
    const int index = lcSprache->findData(vorher);
    lcSprache->setCurrentIndex(index >= 0 ? index : (lcSprache->count() > 0 ? 0 : -1));
}

// Shows the texts for the selected language. Without a language an empty article number is passed
// on, and the flag stays empty.
void TFArtikel_Beschreibung::bezeichnungLaden()
{
    const int nr = sprache();
    const QString artikel = nr < 0 ? QString() : m_artikelNr;
    const TErgebnis<> r = Fremdtexte->_Bezeichnung_Laden(artikel, nr);
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFArtikel_Beschreibung._Bezeichnung_Speichern()"))) {
        // the text that could not be written stays in its language
        const QSignalBlocker still(lcSprache);
        // With signals on, setting the box back would call this method again.
        lcSprache->setCurrentIndex(lcSprache->findData(Fremdtexte->sprache()));
        return;
    }
    // The old flag is cleared first because the new language may have no picture; loadFromData
    // then returns false and the label stays empty.
    img_Flagge->clear();
    QPixmap bild;
    if (!artikel.isEmpty() && bild.loadFromData(m_flaggen.value(nr)))
        img_Flagge->setPixmap(bild);
}

// Changes the article in a fixed order: the pending text is saved under the old article before
// m_artikelNr is replaced. The host's dataset is attached only while none is set.
void TFArtikel_Beschreibung::_Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap&)
{
    if (!ds_Artikel->dataSet())
        if (auto* d = qobject_cast<mv::db::DataSet*>(tabArtikel))
            ds_Artikel->setDataSet(d);
    // a text that cannot be written is told and dropped: another article comes
    if (!_Speichern())
        Fremdtexte->ibArtikel_Bezeichnung->cancel();
    if (artikelNr.isEmpty()) {
        m_artikelNr.clear();
        fremdtexteSchliessen();
        return;
    }
    m_artikelNr = artikelNr;
    // The languages are read once and kept for later articles. The text is loaded by the explicit
    // call below, since the box may not change at all.
    if (lcSprache->count() == 0)
        sprachenLaden();
    bezeichnungLaden();
}

// Returns false if the row could not be written; the error has been shown by then. The caller
// decides what follows: _Laden drops the text, _Sprachen_Aktualisieren stops.
bool TFArtikel_Beschreibung::_Speichern()
{
    return _Ergebnis_Zeigen(Fremdtexte->_Bezeichnung_Speichern(),
                            QStringLiteral("TFArtikel_Beschreibung._Bezeichnung_Speichern()"));
}

void TFArtikel_Beschreibung::_Sprachen_Aktualisieren()
{
    // a text that cannot be written keeps its language until it is settled
    if (!_Speichern())
        return;
    sprachenLaden();
    bezeichnungLaden();
}

bool TFArtikel_Beschreibung::eventFilter(QObject* o, QEvent* e)
{
    // leaving a foreign-language editor saves: the editor writes its text
    // into the field on the way out, the row is posted right after
    if (e->type() == QEvent::FocusOut && (o == re_Bezeichnung || o == re_Beschreibung))
        QMetaObject::invokeMethod(this, [this] { _Speichern(); }, Qt::QueuedConnection);
    // The event is passed on and not consumed, so the editor still handles its own loss of focus.
    // The queued save runs after that, and Qt drops it if the page is destroyed first.
    return TArtikelReiter::eventFilter(o, e);
}

// The foreign row is written first, while the page is still intact. ds_Artikel is then detached,
// because its dataset belongs to the host and not to this page.
void TFArtikel_Beschreibung::doDestroy()
{
    fremdtexteSchliessen();
    fensterbau::abschliessen(ta_View);
    ds_Artikel->setDataSet(nullptr);
    TArtikelReiter::doDestroy();
}

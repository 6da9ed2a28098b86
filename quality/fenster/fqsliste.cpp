/*
 * Shows quality reports as a tree of two levels, group headlines with their reports beneath, and
 * lets the user create, edit and delete them. m_kontext holds which reports are wanted; _Laden()
 * and _Kontext_Setzen() fill it and then call Aktualisieren(). That method adds the filter panel's
 * values if the panel is shown, has qsliste::Laden() read the rows and lets anzeigen() rebuild the
 * tree. m_merken carries the number of a report just opened over to the next reload, so that it is
 * highlighted again. A change notice for QS_MELDUNG takes the same way through Aktualisieren().
 */
#include "quality/fenster/fqsliste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/data/aenderungsdienst.h"
#include "core/diagnostics/auswertung.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "quality/daten/dataqs.h"
#include "quality/daten/datareklamation.h"

using fensterbau::benannt;

namespace {

// Captions for the keys of qsliste::Gruppierungen(), matched by position alone. Both lists must
// keep the same order, and this one must have at least as many entries, because the loop that
// fills cb_Gruppierung runs to the size of the other and would read past the end here.
const char* const kGruppierungen[] = {"Teilenummer (Artikel / Material)",
                                      "Berichtsart",
                                      "Kategorie",
                                      "Verantwortung",
                                      "Erfasser",
                                      "Eröffnungsdatum",
                                      "Erstellungsdatum",
                                      "Abschlussdatum",
                                      "Berichtsdatum",
                                      "Keine Gruppierung"};

// An invalid date gives an empty cell, so a report that is not closed shows nothing under
// "Abschluss". 5 March 2024 becomes "05.03.2024".
QString tagText(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QLineEdit* listenFeld(QWidget* eltern, const char* name, int breite)
{
    auto* e = benannt(new QLineEdit(eltern), name);
    e->setMaximumWidth(breite);
    return e;
}

} // namespace

TFQS_Liste::TFQS_Liste(QWidget* owner) : TFQuorForm_MV(owner), m_dienst(new T_dataQS(this))
{
    setObjectName(QStringLiteral("FQS_Liste"));
    setCaption(QStringLiteral("QS-Berichte"));
    resize(900, 500);
    auto* haupt = new QVBoxLayout(this);

    // --- the filter panel (the overview) ---
    pnl_Filter = benannt(new QGroupBox(QStringLiteral("Filtereinstellungen"), this), "pnl_Filter");
    auto* raster = new QGridLayout(pnl_Filter);
    auto* erstellt = benannt(new QGroupBox(QStringLiteral("Erstellt am"), pnl_Filter), "gb_ErstelltAm");
    auto* el = new QHBoxLayout(erstellt);
    el->addWidget(new QLabel(QStringLiteral("von"), erstellt));
    ed_ErstelltVon = listenFeld(erstellt, "ed_ErstelltVon", 140);
    el->addWidget(ed_ErstelltVon);
    el->addWidget(new QLabel(QStringLiteral("bis"), erstellt));
    ed_ErstelltBis = listenFeld(erstellt, "ed_ErstelltBis", 140);
    el->addWidget(ed_ErstelltBis);
    btn_Zeitraum = benannt(new QToolButton(erstellt), "btn_Zeitraum");
    btn_Zeitraum->setText(QStringLiteral("Auswahl"));
    btn_Zeitraum->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menue = new QMenu(btn_Zeitraum);
    // The code is captured by value, because the menu entries outlive this local helper. It is a
    // period number for _Auswertungszeitraum(), except 0, which zeitraum() treats as clearing the
    // boxes.
    const auto punkt = [this](QMenu* m, const QString& text, int code) {
        m->addAction(text, this, [this, code] { mv::vcl::guarded([this, code] { zeitraum(code); }); });
    };
    punkt(menue, QStringLiteral("Heute"), 1);
    punkt(menue, QStringLiteral("Gestern"), 2);
    punkt(menue, QStringLiteral("Vorgestern"), 3);
    menue->addSeparator();
    punkt(menue, QStringLiteral("Diese Woche"), 6);
    punkt(menue, QStringLiteral("Letzte Woche"), 7);
    punkt(menue, QStringLiteral("Vorletzte Woche"), 8);
    menue->addSeparator();
    punkt(menue, QStringLiteral("Diesen Monat"), 11);
    punkt(menue, QStringLiteral("Letzten Monat"), 12);
    punkt(menue, QStringLiteral("Vorletzten Monat"), 13);
    QMenu* quartal = menue->addMenu(QStringLiteral("Quartal"));
    // The quarters take the codes 16 to 19: q = 1 gives 15 + 1 = 16 and q = 4 gives 19, right
    // before the half years at 20 and 21.
    for (int q = 1; q <= 4; ++q)
        punkt(quartal, QStringLiteral("%1. Quartal").arg(q), 15 + q);
    QMenu* jahr = menue->addMenu(QStringLiteral("Jahr"));
    punkt(jahr, QStringLiteral("1. Halbjahr"), 20);
    punkt(jahr, QStringLiteral("2. Halbjahr"), 21);
    punkt(jahr, QStringLiteral("Dieses Jahr"), 22);
    punkt(jahr, QStringLiteral("Letztes Jahr"), 23);
    menue->addSeparator();
    punkt(menue, QStringLiteral("Zurücksetzen"), 0);
    btn_Zeitraum->setMenu(menue);
    // With MenuButtonPopup only the arrow opens the menu; a click on the button itself comes here
    // and picks code 6, the same as "Diese Woche".
    connect(btn_Zeitraum, &QToolButton::clicked, this, [this] { mv::vcl::guarded([this] { zeitraum(6); }); });
    el->addWidget(btn_Zeitraum);
    raster->addWidget(erstellt, 0, 0);

    auto* art = benannt(new QGroupBox(QStringLiteral("Berichtsart"), pnl_Filter), "gb_Berichtsart");
    auto* al = new QHBoxLayout(art);
    cb_VomKunde = benannt(new QCheckBox(QStringLiteral("Vom Kunde"), art), "cb_VomKunde");
    cb_AnLieferant = benannt(new QCheckBox(QStringLiteral("An Lieferant"), art), "cb_AnLieferant");
    cb_Intern = benannt(new QCheckBox(QStringLiteral("Intern"), art), "cb_Intern");
    for (QCheckBox* c : {cb_VomKunde, cb_AnLieferant, cb_Intern})
        al->addWidget(c);
    raster->addWidget(art, 0, 1);

    auto* zust = benannt(new QGroupBox(QStringLiteral("Zuständigkeit"), pnl_Filter), "gb_Zustaendigkeit");
    auto* zl = new QHBoxLayout(zust);
    zl->addWidget(new QLabel(QStringLiteral("Erfasser%"), zust));
    ed_Erfasser = listenFeld(zust, "ed_Erfasser", 120);
    zl->addWidget(ed_Erfasser);
    zl->addWidget(new QLabel(QStringLiteral("Verantwortung%"), zust));
    ed_Verantwortung = listenFeld(zust, "ed_Verantwortung", 120);
    zl->addWidget(ed_Verantwortung);
    raster->addWidget(zust, 0, 2);

    auto* grund = benannt(new QGroupBox(QStringLiteral("Reklamationsgrund"), pnl_Filter), "gb_Reklamationsgrund");
    auto* gl = new QHBoxLayout(grund);
    cb_Reklamationsgrund = benannt(new QComboBox(grund), "cb_Reklamationsgrund");
    gl->addWidget(cb_Reklamationsgrund, 1);
    btn_GrundZuruecksetzen = fensterbau::knopfInZeile(grund, gl, "btn_GrundZuruecksetzen", QStringLiteral("X"),
                                                      QStringLiteral("Auswahl / Eingabe zurücksetzen"));
    // Index 0 is the empty entry with the value -1 that gruendeLaden() puts first. The list is not
    // read again until the user asks for it.
    connect(btn_GrundZuruecksetzen, &QPushButton::clicked, this, [this] { cb_Reklamationsgrund->setCurrentIndex(0); });
    raster->addWidget(grund, 1, 0);

    auto* kunde = benannt(new QGroupBox(QStringLiteral("Kunde / Auftrag"), pnl_Filter), "gb_KundeAuftrag");
    auto* kl = new QHBoxLayout(kunde);
    ed_KundenNr = listenFeld(kunde, "ed_KundenNr", 80);
    ed_AuftragNr = listenFeld(kunde, "ed_AuftragNr", 80);
    ed_AuftragPos = listenFeld(kunde, "ed_AuftragPos", 50);
    ed_ArtikelNr = listenFeld(kunde, "ed_ArtikelNr", 140);
    for (auto [titel, feld] : {std::pair{"Kunde", ed_KundenNr}, std::pair{"Auftrag", ed_AuftragNr},
                               std::pair{"Pos.", ed_AuftragPos}, std::pair{"Artikel", ed_ArtikelNr}}) {
        kl->addWidget(new QLabel(QString::fromUtf8(titel), kunde));
        kl->addWidget(feld);
    }
    raster->addWidget(kunde, 1, 1);

    auto* lief = benannt(new QGroupBox(QStringLiteral("Lieferant / Bestellung"), pnl_Filter), "gb_LieferantBestellung");
    auto* ll = new QHBoxLayout(lief);
    ed_LiefNr = listenFeld(lief, "ed_LiefNr", 80);
    ed_BestNr = listenFeld(lief, "ed_BestNr", 80);
    ed_BestPos = listenFeld(lief, "ed_BestPos", 50);
    ed_MaterialNr = listenFeld(lief, "ed_MaterialNr", 80);
    for (auto [titel, feld] : {std::pair{"Lieferant", ed_LiefNr}, std::pair{"Bestellung", ed_BestNr},
                               std::pair{"Pos.", ed_BestPos}, std::pair{"Material", ed_MaterialNr}}) {
        ll->addWidget(new QLabel(QString::fromUtf8(titel), lief));
        ll->addWidget(feld);
    }
    raster->addWidget(lief, 1, 2);

    auto* aktionen = benannt(new QGroupBox(QStringLiteral("Aktionen"), pnl_Filter), "gb_Aktionen");
    auto* akl = new QHBoxLayout(aktionen);
    btn_Aktualisieren = fensterbau::knopfInZeile(aktionen, akl, "btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    // Spans both rows of the grid in the fourth column, beside the six filter groups.
    raster->addWidget(aktionen, 0, 3, 2, 1);
    // Enter in a text box loads the list like the button does. The check boxes, the reason and the
    // grouping have no such link and take effect with the next reload. A new text box has to be
    // added to this row to behave the same.
    for (QLineEdit* e : {ed_ErstelltVon, ed_ErstelltBis, ed_Erfasser, ed_Verantwortung, ed_KundenNr, ed_AuftragNr,
                         ed_AuftragPos, ed_ArtikelNr, ed_LiefNr, ed_BestNr, ed_BestPos, ed_MaterialNr})
        connect(e, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    // Hidden unless the owner calls SetFilter_Anzeigen(true). Without the panel, Aktualisieren()
    // takes over none of its boxes, not even the preset dates.
    pnl_Filter->hide();
    haupt->addWidget(pnl_Filter);

    // --- the reports ---
    auto* berichte = benannt(new QGroupBox(QStringLiteral("QS-Berichte"), this), "pnl_QSBerichte");
    auto* bl = new QVBoxLayout(berichte);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Gruppierung"), berichte));
    cb_Gruppierung = benannt(new QComboBox(berichte), "cb_Gruppierung");
    // The caption is what the user sees, the key goes along as the entry's data and is what
    // Aktualisieren() passes to qsliste::Laden().
    for (int i = 0; i < qsliste::Gruppierungen().size(); ++i)
        cb_Gruppierung->addItem(QString::fromUtf8(kGruppierungen[i]), qsliste::Gruppierungen().at(i));
    zeile->addWidget(cb_Gruppierung);
    m_knoepfe = new TKnopfzeile(this, zeile, berichte);
    btn_Neu = m_knoepfe->Knopf("btn_Neu", QStringLiteral("Neu"), [this] { Neu(); });
    btn_Bearbeiten = m_knoepfe->Knopf("btn_Bearbeiten", QStringLiteral("Bearbeiten"), [this] { Bearbeiten(); });
    btn_Loeschen = m_knoepfe->Knopf("btn_Loeschen", QStringLiteral("Löschen"), [this] { Loeschen(); });
    btn_AnsichtAktualisieren =
        m_knoepfe->Knopf("btn_AnsichtAktualisieren", QStringLiteral("Ansicht aktualisieren"), [this] { Aktualisieren(); });
    zeile->addStretch(1);
    bl->addLayout(zeile);
    lv_QSBerichte = benannt(new QTreeWidget(berichte), "lv_QSBerichte");
    lv_QSBerichte->setHeaderLabels({QStringLiteral("Erledigt"), QStringLiteral("Bericht-Nr."), QStringLiteral("Art"),
                                    QStringLiteral("Kategorie"), QStringLiteral("Erstellt am"),
                                    QStringLiteral("Eröffnung am"), QStringLiteral("Erfasser"),
                                    QStringLiteral("Verantwortung"), QStringLiteral("Teile-Nr"),
                                    QStringLiteral("Teile-Bez."), QStringLiteral("Abschluss"),
                                    QStringLiteral("Berichtsdatum"), QStringLiteral("Text"), QStringLiteral("SatzNummer")});
    // Hidden but needed: _Gewaehlte_Nummer() and Auswaehlen() read the record number from this
    // column. The visible "Bericht-Nr." is a text for the user and is not used to find a record.
    lv_QSBerichte->setColumnHidden(sp_SatzNummer, true);
    lv_QSBerichte->setSelectionMode(QAbstractItemView::SingleSelection);
    lv_QSBerichte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv_QSBerichte->setAlternatingRowColors(true);
    connect(lv_QSBerichte, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) {
        // Group headlines have no parent item, so a double click on them opens nothing. A report
        // goes through the button row, the same way as a click on "Bearbeiten".
        if (i && i->parent())
            m_knoepfe->Ausloesen(btn_Bearbeiten);
    });
    bl->addWidget(lv_QSBerichte, 1);
    haupt->addWidget(berichte, 1);

    // a report changed elsewhere: the loaded list reads again
    TAenderungsdienst::Instanz().Abonnieren(this, QStringLiteral("QS_MELDUNG"), [this](const TAenderung&) {
        // While no context is set there is nothing to read again, so the notice is passed over.
        if (m_kontext.Art != QS_Kontext_Keiner)
            mv::vcl::guarded([this] { Aktualisieren(); });
    });
}

TFQS_Liste::~TFQS_Liste() = default;

// Presets the date boxes with the range of TQSListenFilter::Uebersicht() and fills the reason box.
// This sets no context and loads no reports; that is left to _Laden() or _Kontext_Setzen().
void TFQS_Liste::FormCreate()
{
    m_knoepfe->Rechte_Merken();
    const TQSListenFilter start = TQSListenFilter::Uebersicht();
    ed_ErstelltVon->setText(start.Von);
    ed_ErstelltBis->setText(start.Bis);
    gruendeLaden();
}

bool TFQS_Liste::Filter_Anzeigen() const
{
    // isHidden() asks for the panel's own state. isVisible() would be false as long as the
    // surrounding window is not on screen, and a load before that would leave out the filter.
    return !pnl_Filter->isHidden();
}

void TFQS_Liste::SetFilter_Anzeigen(bool An)
{
    pnl_Filter->setVisible(An);
}

// The first entry is empty and carries -1, which stands for no restriction by reason. When the
// reasons cannot be read, the result is shown and wertOder({}) leaves just that entry, so the list
// can still be used.
void TFQS_Liste::gruendeLaden()
{
    cb_Reklamationsgrund->clear();
    cb_Reklamationsgrund->addItem(QString(), -1);
    T_dataReklamation reklamation;
    const TErgebnis<QList<TReklamationsgrund>> gruende = reklamation._Get_Reklamationsgruende();
    _Ergebnis_Zeigen(gruende, QStringLiteral("T_dataReklamation._Get_Reklamationsgruende()"));
    for (const TReklamationsgrund& g : gruende.wertOder({}))
        cb_Reklamationsgrund->addItem(g.Bezeichnung, g.GrundNr);
}

// Code 0 skips the calculation, so von and bis stay empty and both boxes are cleared. When the
// calculation fails, the boxes keep what they held. The list is not loaded here.
void TFQS_Liste::zeitraum(int Code)
{
    // This pattern writes minutes as nn and months as mm, unlike the Qt patterns used for the
    // cells, where months are MM and minutes mm.
    QString von, bis;
    if (Code > 0 && !_Auswertungszeitraum(Code, 0, von, QStringLiteral("dd.mm.yyyy hh:nn:ss"), bis))
        return;
    ed_ErstelltVon->setText(von);
    ed_ErstelltBis->setText(bis);
}

// Reads the key as the kind given in m_schluesselart; with 0 or less there it counts as a customer
// number.
void TFQS_Liste::_Laden(const QString& Schluessel)
{
    const int art = m_schluesselart > 0 ? m_schluesselart : int(QS_Kontext_Kunde);
    _Kontext_Setzen(art, Schluessel, QString());
}

// Here the kind is fixed to the article and m_schluesselart plays no part. Tabelle is only tested
// for null.
void TFQS_Liste::_Laden(const QString& Schluessel, QObject* Tabelle, const QVariantMap& Werte)
{
    Q_UNUSED(Werte)
    // the article form hands no table while it shows no article
    _Kontext_Setzen(QS_Kontext_Artikel, Tabelle ? Schluessel : QString(), QString());
}

// Sets the context and loads at once. For a free context the number boxes decide and not the key
// handed in, since filterLesen() replaces all but the kind.
void TFQS_Liste::_Kontext_Setzen(int Art, const QString& Schluessel, const QString& Position)
{
    // The position is written into its boxes so that the panel shows what the list is narrowed to.
    // The context itself comes from the key below: for a kind other than the free one,
    // Aktualisieren() does not read the number boxes back.
    if (Art == QS_Kontext_Bestellposition) {
        ed_BestNr->setText(Schluessel);
        ed_BestPos->setText(Position);
    } else if (Art == QS_Kontext_Auftragsposition) {
        ed_AuftragNr->setText(Schluessel);
        ed_AuftragPos->setText(Position);
    }
    m_kontext = TQSListenKontext::Aus_Schluessel(Art, Schluessel, Position);
    if (Art == QS_Kontext_Frei)
        filterLesen();
    Aktualisieren();
}

// Starts from a fresh context and takes over only the kind, so no number of an earlier context can
// linger. The article number is trimmed, the other boxes are taken as typed.
void TFQS_Liste::filterLesen()
{
    TQSListenKontext k;
    k.Art = m_kontext.Art;
    k.LiefNr = ed_LiefNr->text();
    k.BestNr = ed_BestNr->text();
    k.BestPos = ed_BestPos->text();
    k.MaterialNr = ed_MaterialNr->text();
    k.KundenNr = ed_KundenNr->text();
    k.AuftragNr = ed_AuftragNr->text();
    k.AuftragPos = ed_AuftragPos->text();
    k.ArtikelNr = ed_ArtikelNr->text().trimmed();
    m_kontext = k;
}

// Reads the rows again for the current context and grouping and tries to keep the highlighted
// report.
void TFQS_Liste::Aktualisieren()
{
    TQSListenFilter f;
    if (Filter_Anzeigen()) {
        // the filter boxes are the context of a free list
        if (m_kontext.Art == QS_Kontext_Frei)
            filterLesen();
        f.Aktiv = true;
        f.Von = ed_ErstelltVon->text();
        f.Bis = ed_ErstelltBis->text();
        f.VomKunde = cb_VomKunde->isChecked();
        f.AnLieferant = cb_AnLieferant->isChecked();
        f.Intern = cb_Intern->isChecked();
        f.Erfasser = ed_Erfasser->text();
        f.Verantwortung = ed_Verantwortung->text();
        // A box without entries has invalid data, which toInt() would turn into 0 and thus into a
        // reason number; -1 keeps it at no restriction.
        f.Grund = cb_Reklamationsgrund->currentData().isValid() ? cb_Reklamationsgrund->currentData().toInt() : -1;
    }
    // Has to be read before anzeigen() clears the tree, as the highlight is lost with the items. A
    // report just opened goes before the highlighted one, because a new one has no row yet.
    const int gewaehlt = m_merken > 0 ? m_merken : _Gewaehlte_Nummer();
    const TErgebnis<TQSListe> l = qsliste::Laden(m_kontext, f, cb_Gruppierung->currentData().toString());
    if (!l) {
        // the list keeps its rows; a faulty date range is told as an error
        // as it always was
        if (l.art() == TErgebnisBasis::Abgelehnt)
            mv::vcl::messageDlg(l.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
        else
            _Ergebnis_Zeigen(l, QStringLiteral("TFQS_Liste._Laden"));
        // m_merken is left alone too, so the next successful load still looks for that report.
        return;
    }
    m_zeilen = l->Zeilen;
    anzeigen();
    // The number is forgotten only once its row was found. If the filter keeps the report out,
    // later reloads look for it again.
    if (gewaehlt > 0 && Auswaehlen(gewaehlt))
        m_merken = -1;
}

// Rebuilds the tree from m_zeilen. A headline is started whenever the group differs from that of
// the row before, so the rows must come sorted by group; a group in two separate stretches would
// get two headlines.
void TFQS_Liste::anzeigen()
{
    lv_QSBerichte->setUpdatesEnabled(false);
    lv_QSBerichte->clear();
    QTreeWidgetItem* gruppe = nullptr;
    QString vorige = QStringLiteral("2147483647");
    for (const TQSListenZeile& z : std::as_const(m_zeilen)) {
        // Blanks at the ends and upper or lower case make no difference: "Lack " followed by
        // "LACK" stays under one headline, which shows the text of the first row.
        const QString schluessel = z.Gruppe.trimmed().toUpper();
        // The first row opens a headline through the null pointer, whatever vorige holds; this
        // also covers an empty group text.
        if (!gruppe || schluessel != vorige) {
            gruppe = new QTreeWidgetItem(lv_QSBerichte);
            gruppe->setText(0, z.Gruppe);
            // Lets the headline run across all columns instead of being cut off in the narrow
            // first one. Qt applies this only to an item that is already in the tree, hence the
            // tree as parent above.
            gruppe->setFirstColumnSpanned(true);
            QFont fett = gruppe->font(0);
            fett.setBold(true);
            gruppe->setFont(0, fett);
            vorige = schluessel;
        }
        auto* i = new QTreeWidgetItem(gruppe);
        i->setText(sp_Erledigt, z.Erledigt ? QStringLiteral("erledigt") : QStringLiteral("offen"));
        i->setText(sp_BerichtNr, z.BerichtNr);
        QFont fett = i->font(sp_BerichtNr);
        fett.setBold(true);
        i->setFont(sp_BerichtNr, fett);
        // Whatever is neither "K" nor "L" counts as internal, an empty value included.
        i->setText(sp_Art, z.Herkunft == QLatin1String("K")   ? QStringLiteral("Kunde")
                           : z.Herkunft == QLatin1String("L") ? QStringLiteral("Lieferant")
                                                              : QStringLiteral("Intern"));
        i->setText(sp_Kategorie, z.Kategorie);
        i->setText(sp_ErstelltAm, tagText(z.ErstelltAm));
        i->setText(sp_EroeffnungAm, tagText(z.EroeffnungAm));
        i->setText(sp_Erfasser, z.Erfasser);
        i->setText(sp_Verantwortung, z.Verantwortung);
        i->setText(sp_TeileNr, z.TeileNr);
        i->setText(sp_TeileBez, z.TeileBezeichnung);
        i->setText(sp_Abschluss, tagText(z.Abschluss));
        i->setText(sp_Berichtsdatum, z.Berichtsdatum.isValid() ? z.Berichtsdatum.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QString());
        // the preview line: its marked-up text as tool tip, plain in the cell
        i->setText(sp_Text, QTextDocumentFragment::fromHtml(z.Vorschau).toPlainText());
        i->setToolTip(sp_Text, z.Vorschau);
        i->setText(sp_SatzNummer, QString::number(z.Nummer));
    }
    // The counts are known only after all rows are placed, so they are added in a second pass: a
    // headline "Lack" with three reports becomes "Lack (3)".
    for (int g = 0; g < lv_QSBerichte->topLevelItemCount(); ++g) {
        QTreeWidgetItem* t = lv_QSBerichte->topLevelItem(g);
        t->setText(0, t->text(0) + QStringLiteral(" (%1)").arg(t->childCount()));
    }
    // The new items start out collapsed, so groups the user had closed are open again after each
    // reload.
    lv_QSBerichte->expandAll();
    lv_QSBerichte->setUpdatesEnabled(true);
}

// Gives -1 when nothing is highlighted, when a headline is, or when the hidden cell holds no
// number. Callers rely on this to do nothing in those cases.
int TFQS_Liste::_Gewaehlte_Nummer() const
{
    const QTreeWidgetItem* i = lv_QSBerichte->currentItem();
    if (!i || !i->parent())
        return -1;
    bool ok = false;
    const int nr = i->text(sp_SatzNummer).toInt(&ok);
    return ok ? nr : -1;
}

// Searches the children of all headlines and makes the first match the current item, so
// _Gewaehlte_Nummer() returns it from then on. Without a match the highlight stays as it is.
bool TFQS_Liste::Auswaehlen(int Nummer)
{
    for (int g = 0; g < lv_QSBerichte->topLevelItemCount(); ++g) {
        QTreeWidgetItem* t = lv_QSBerichte->topLevelItem(g);
        for (int r = 0; r < t->childCount(); ++r)
            if (t->child(r)->text(sp_SatzNummer) == QString::number(Nummer)) {
                lv_QSBerichte->setCurrentItem(t->child(r));
                return true;
            }
    }
    return false;
}

void TFQS_Liste::oeffnen(int Nummer)
{
    // Set before the report opens, so that a reload caused by saving it already knows which row to
    // highlight.
    m_merken = Nummer;
    _QS_Bericht_Oeffnen(Nummer);
}

// The service creates the report first, and the form then opens it by the returned number. The
// kind and numbers come from m_kontext, that is from the last load, and not from what has been
// typed into the boxes since. On failure the user is told and nothing opens.
void TFQS_Liste::Neu()
{
    const TQSListenKontext& k = m_kontext;
    const TErgebnis<int> nr =
        m_dienst->_QS_Meldung_Neu(k.Art, k.LiefNr, k.KundenNr, k.MaterialNr, k.ArtikelNr, k.BestNr, k.AuftragNr);
    if (!_Ergebnis_Zeigen(nr, QStringLiteral("T_dataQS._QS_Meldung_Neu()")))
        return;
    oeffnen(*nr);
}

void TFQS_Liste::Bearbeiten()
{
    const int nr = _Gewaehlte_Nummer();
    // Without a highlighted report the number is -1 and the button does nothing.
    if (nr > 0)
        oeffnen(nr);
}

void TFQS_Liste::Loeschen()
{
    const QTreeWidgetItem* i = lv_QSBerichte->currentItem();
    const int nr = _Gewaehlte_Nummer();
    // This also covers the item pointer: a number above 0 comes only from an existing current
    // item, so i can be used below.
    if (nr <= 0)
        return;
    // The question names the visible report number, while the deletion goes by the hidden record
    // number. Any answer but yes, closing the dialog included, keeps the report.
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den QS-Bereicht mit der Berichtsnummer \"")
                                + i->text(sp_BerichtNr) + QStringLiteral("\" wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(m_dienst->_QS_Meldung_Loeschen(nr), QStringLiteral("T_dataQS._QS_Meldung_Loeschen"));
    // Runs after a failed deletion as well, so the tree shows what is stored in either case.
    Aktualisieren();
}

/*
 * Builds a page with the filter side on the left and the result grid above the charts on the
 * right. Auswerten turns the filter items into a query, reads its rows into m_ergebnis, fills the
 * grid from them and then has diagrammeFuellen draw the charts. The chosen evaluation decides by
 * m_art which chart tab comes to the front, and by m_balken whether the pie can be swapped for
 * single bars. Zooming and printing work on what the charts hold at that moment and start no new
 * query.
 */
#include "controlling/fenster/fkostenstellen.h"

#include <QChart>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QPieSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "components/diagramme/diagrammdruck.h"
#include "components/diagramme/kreisdiagramm.h"
#include "components/diagramme/saeulendiagramm.h"
#include "controlling/daten/datacontrolling.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/services/steuerelemente.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {

// Auswerten compares the message of a rejected query with this text, letter by letter, to choose
// between a plain information box and _Ergebnis_Zeigen. The wording therefore has to stay the same
// as the one _KoSt_Abfrage delivers; a change on one side alone sends such a rejection down the
// other path.
const QString kKsUngueltig = QStringLiteral("Die von Ihnen eingegenen Werte sind ungültig oder können nicht "
                                            "ausgewertet werden. Bitte ändern Sie die Werte.");
const QString kKsTitel = QStringLiteral("Auswertung nach erfassten Arbeitszeiten / Kostenstellen");

} // namespace

TFFrameControllingKostenstellen::TFFrameControllingKostenstellen(QWidget* Seite)
    : TControllingAnsicht(Seite, QStringLiteral("FLT_KOA_"), kFilterboxKostenstellen, _KoSt_Filterelemente())
{
    setObjectName(QStringLiteral("FFrameControllingKostenstellen"));
    // An entry is a result column's name, a tab and the heading for it; Auswerten looks the fields
    // of the result up here. Several columns may share one heading: kostenst and kostbez both read
    // "Kostenstelle". A query that delivers a new column needs an entry here to get a heading of
    // its own.
    m_anzeigenamen = {QStringLiteral("Fertigungszeit\tFertigungszeit"), QStringLiteral("fertigzeit\tFertigungszeit"),
                      QStringLiteral("Kostenstelle\tKostenstelle"),     QStringLiteral("kostenst\tKostenstelle"),
                      QStringLiteral("kostart\tKostenart"),             QStringLiteral("kostenart\tKostenart"),
                      QStringLiteral("kostbez\tKostenstelle"),          QStringLiteral("abteilung\tAbteilung"),
                      QStringLiteral("nachname\tNachname"),             QStringLiteral("vorname\tVorname"),
                      QStringLiteral("Name\tName")};
    auto* haupt = new QHBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    auto* teiler = benannt(new QSplitter(Qt::Horizontal, this), "spl_KoSt");
    auto* links = new QWidget(teiler);
    auto* ll = new QVBoxLayout(links);
    ll->setContentsMargins(0, 0, 0, 0);
    Linke_Seite_Bauen(ll, QStringLiteral("Kostenstellen nach Kostenarten"), "wwDInsp_FLT_KoSt_Mitarb", "lc_UserFilter",
                      "dtpicker_FLT_KOST_ZSP_VON", "dtpicker_FLT_KOST_ZSP_BIS");
    teiler->addWidget(links);

    auto* rechts = new QSplitter(Qt::Vertical, teiler);
    auto* daten = new QWidget(rechts);
    auto* dl = new QVBoxLayout(daten);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->addWidget(new QLabel(QStringLiteral("Daten"), daten));
    grid1 = benannt(new QTableWidget(daten), "grid1");
    grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid1->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: rgb(204, 217, 227); }"));
    dl->addWidget(grid1);
    rechts->addWidget(daten);

    pc_Diagramme = benannt(new QTabWidget(rechts), "pc_Diagramme");
    auto* kreisSeite = benannt(new QWidget(pc_Diagramme), "ts_Kreis");
    auto* kl = new QVBoxLayout(kreisSeite);
    kl->setContentsMargins(0, 0, 0, 0);
    nb_Kreis = benannt(new QStackedWidget(kreisSeite), "nb_Kreis");
    auto* kreis = new QWidget(nb_Kreis);
    auto* kl2 = new QVBoxLayout(kreis);
    auto* kk = new QHBoxLayout;
    // The view is the context object of the connection, so the action is dropped when the view is
    // destroyed. The button is returned for the callers that keep it in a member, as btn_Balken
    // does.
    const auto knopf = [this](QWidget* eltern, QBoxLayout* l, const char* name, const QString& text,
                              std::function<void()> aktion) {
        auto* b = fensterbau::knopf(eltern, QLatin1String(name), text);
        connect(b, &QPushButton::clicked, this, std::move(aktion));
        l->addWidget(b);
        return b;
    };
    knopf(kreis, kk, "btn_Kreis_Kleiner", QStringLiteral("Zoom: Kreis verkleinern"), [this] { Radius_Aendern(-10); });
    knopf(kreis, kk, "btn_Kreis_Groesser", QStringLiteral("Zoom: Kreis vergrößern"), [this] { Radius_Aendern(10); });
    btn_Balken = knopf(kreis, kk, "btn_Balken", QStringLiteral("Zum Balken-Dialgramm wechseln"),
                       [this] { nb_Kreis->setCurrentIndex(1); });
    // Auswerten enables the button when the chosen evaluation has a bar flag other than 0; before
    // the first evaluation there are no bars to switch to.
    btn_Balken->setEnabled(false);
    knopf(kreis, kk, "btn_Kreis_Legende", QStringLiteral("Legende ein- / ausblenden"), [this] {
        chrt_Kreis->chart()->legend()->setVisible(!chrt_Kreis->chart()->legend()->isVisible());
    });
    knopf(kreis, kk, "btn_Kreis_Drucken", QStringLiteral("Diagramm drucken"), [this] { Diagramm_Vorschau(); });
    kk->addStretch(1);
    kl2->addLayout(kk);
    // The buttons above were made before this chart. Their actions read chrt_Kreis through this
    // when clicked, so the order does no harm as long as the chart exists once the constructor is
    // done.
    chrt_Kreis = benannt(new TKreisdiagramm(kreis), "chrt_Kreis");
    kl2->addWidget(chrt_Kreis, 1);
    // The pie is added first and gets index 0 in nb_Kreis, the bar page below gets index 1. The
    // two switching buttons, Auswerten and Diagramm_Zeichnen use these numbers, as they use 0 and
    // 1 for the tabs of pc_Diagramme, so pages must not be reordered on their own.
    nb_Kreis->addWidget(kreis);
    chrt_Balken = benannt(new TSaeulendiagramm(nb_Kreis), "chrt_Balken");
    chrt_Balken->Reihen_Setzen({QStringLiteral("Fertigungszeit")}, QColor(136, 191, 117));
    chrt_Balken->Anordnung_Setzen(TSaeulendiagramm::Anordnung::Waagerecht);
    chrt_Balken->Titel_Setzen({kKsTitel});
    chrt_Balken->Punkte_Pro_Seite_Setzen(7);
    nb_Kreis->addWidget(balkenSeite(nb_Kreis, "ts_Balken", chrt_Balken, se_Balken, lbl_SeiteBalken, true));
    kl->addWidget(nb_Kreis);
    pc_Diagramme->addTab(kreisSeite, QStringLiteral("Kreisdiagramm"));
    chrt_Gestapelt = benannt(new TSaeulendiagramm(pc_Diagramme), "chrt_Gestapelt");
    // The order of the two series is the order of the values in diagrammeFuellen, where werte[0]
    // holds cost kind 0 (Einzelkosten) and werte[1] cost kind 1 (Gemeinkosten). The colours in the
    // next call follow the same order.
    chrt_Gestapelt->Reihen_Setzen({QStringLiteral("Einzelkosten"), QStringLiteral("Gemeinkosten")}, QColor());
    chrt_Gestapelt->Reihenfarben_Setzen({QColor(136, 191, 117), QColor(193, 122, 115)});
    chrt_Gestapelt->Anordnung_Setzen(TSaeulendiagramm::Anordnung::GestapeltWaagerecht);
    chrt_Gestapelt->Aktive_Reihe_Setzen(-1);
    chrt_Gestapelt->Titel_Setzen({kKsTitel});
    chrt_Gestapelt->chart()->legend()->setAlignment(Qt::AlignBottom);
    chrt_Gestapelt->Punkte_Pro_Seite_Setzen(7);
    pc_Diagramme->addTab(balkenSeite(pc_Diagramme, "ts_Gestapelt", chrt_Gestapelt, se_Gestapelt, lbl_SeiteGestapelt,
                                     false),
                         QStringLiteral("Balkendiagramm"));
    rechts->addWidget(pc_Diagramme);
    teiler->addWidget(rechts);
    teiler->setStretchFactor(1, 1);
    haupt->addWidget(teiler);
    // A step of 0 leaves m_radius at its start value of 80 and just applies it, so the first pie
    // is drawn at 80 / 260, about 0.31 of the plot area.
    Radius_Aendern(0);
    connect(Auswertungsliste(), &QTableWidget::currentCellChanged, this, [this] { _Fokus_Setzen(grid1); });
}

TFFrameControllingKostenstellen::~TFFrameControllingKostenstellen() = default;

// Wraps a bar chart in a page with its buttons, the number of bars and the paging. Anzahl and
// Seitentext are references to the caller's members and are set in here. The names of the child
// widgets come from Name, such as "ts_Balken_Drucken". Kreisknopf is for the page that shares
// nb_Kreis with the pie: it adds the way back and sets btn_Kreis.
QWidget* TFFrameControllingKostenstellen::balkenSeite(QWidget* Eltern, const char* Name, TSaeulendiagramm* Diagramm,
                                                      QSpinBox*& Anzahl, QLabel*& Seitentext, bool Kreisknopf)
{
    auto* s = benannt(new QWidget(Eltern), Name);
    auto* l = new QVBoxLayout(s);
    auto* k = new QHBoxLayout;
    const auto knopf = [&](const QString& suffix, const QString& text, std::function<void()> aktion) {
        auto* b = fensterbau::knopf(s, QLatin1String(Name) + suffix, text);
        connect(b, &QPushButton::clicked, this, std::move(aktion));
        k->addWidget(b);
        return b;
    };
    if (Kreisknopf) {
        btn_Kreis = knopf(QStringLiteral("_Kreis"), QStringLiteral("Zum Kreis-Dialgramm wechseln"),
                          [this] { nb_Kreis->setCurrentIndex(0); });
        knopf(QStringLiteral("_Legende"), QStringLiteral("Legende ein- / ausblenden"), [Diagramm] {
            Diagramm->chart()->legend()->setVisible(!Diagramm->chart()->legend()->isVisible());
        });
    }
    knopf(QStringLiteral("_Drucken"), QStringLiteral("Diagramm drucken"), [this] { Diagramm_Vorschau(); });
    k->addWidget(new QLabel(QStringLiteral("Anzahl Balken im Diagramm"), s));
    Anzahl = new QSpinBox(s);
    Anzahl->setObjectName(QLatin1String(Name) + QStringLiteral("_Anzahl"));
    Anzahl->setRange(0, 999);
    // The value matches the 7 points per page that the constructor gave the chart. It is set
    // before valueChanged is connected, so the chart hears nothing of it; whoever changes one
    // number has to change the other.
    Anzahl->setValue(7);
    k->addWidget(Anzahl);
    // The actions below outlive this call, while Seitentext is a reference parameter. They capture
    // the plain pointer by value instead.
    QLabel* seite = Seitentext = new QLabel(s);
    seite->setObjectName(QLatin1String(Name) + QStringLiteral("_Seite"));
    // The page is set first and the text read afterwards, so the label follows the chart. No range
    // is checked here: "<" on page 1 passes 0, and dealing with that is left to Seite_Setzen.
    const auto zeigen = [Diagramm, seite](int nr) {
        Diagramm->Seite_Setzen(nr);
        seite->setText(Diagramm->Seitentext());
    };
    knopf(QStringLiteral("_Zurueck"), QStringLiteral("<"), [Diagramm, zeigen] { zeigen(Diagramm->Seite() - 1); });
    k->addWidget(seite);
    knopf(QStringLiteral("_Vor"), QStringLiteral(">"), [Diagramm, zeigen] { zeigen(Diagramm->Seite() + 1); });
    // A new page size moves the points to other pages, so the view starts again at page 1. With 20
    // points there are three pages of 7 but two of 10, and a kept page 3 would no longer exist.
    connect(Anzahl, &QSpinBox::valueChanged, this, [Diagramm, zeigen](int n) {
        Diagramm->Punkte_Pro_Seite_Setzen(n);
        zeigen(1);
    });
    k->addStretch(1);
    l->addLayout(k);
    l->addWidget(Diagramm, 1);
    return s;
}

// The limit is tested before the step is taken, so the last step may go past it: from 50 the pie
// still shrinks to 40 and from 250 it still grows to 260. With steps of 10 the radius stays within
// 40 to 260, which keeps the relative pie size at or below 1.0.
void TFFrameControllingKostenstellen::Radius_Aendern(int Schritt)
{
    if ((Schritt < 0 && m_radius >= 50) || (Schritt > 0 && m_radius <= 250))
        m_radius += Schritt;
    chrt_Kreis->Reihe()->setPieSize(m_radius / 260.0);
}

QList<TControllingAnsicht::Element> TFFrameControllingKostenstellen::Elemente() const
{
    QList<Element> e;
    for (const TControllingFilterElement& g : _KoSt_Filterelemente()) {
        // The prefix is cut off by its length without being compared, so the tags of the table
        // have to begin with it: "FLT_KOA_ZR_DAT_VON" becomes "ZR_DAT_VON".
        const QString tag = g.Tag.mid(m_praefix.size());
        const bool datum = tag == QLatin1String("ZR_DAT_VON") || tag == QLatin1String("ZR_DAT_BIS");
        e << Element{tag, g.Vorgabe, datum ? QStringLiteral("-") : g.Vorgabe};
    }
    e << Element{QStringLiteral("ZR_DATUM_AUTO"), QStringLiteral("-"), QStringLiteral("-")};
    return e;
}

void TFFrameControllingKostenstellen::Picklisten_Setzen(T_dataControlling& Daten)
{
    TwwDataInspector* in = Inspektor();
    // The items are created once, parents before the children that name them. Later calls find
    // them in place and just renew the two lists below.
    if (in->Items().empty()) {
        TwwInspectorItem* filter = Neu(QStringLiteral("GRUPPE_FILTER"), QStringLiteral("Filter"), nullptr);
        Neu(QStringLiteral("AUSWERTUNG"), QStringLiteral("Auswertung"), filter, Daten.AuswertungsartListe);
        TwwInspectorItem* bereich =
            Neu(QStringLiteral("UNTERNEHMEN"), QStringLiteral("Unternehmensbereich"), filter,
                Daten.UnternehmensbereichListe);
        Neu(QStringLiteral("UNT_ABT"), QStringLiteral("Abteilung"), bereich);
        Neu(QStringLiteral("UNT_MITARB"), QStringLiteral("Mitarbeiter"), bereich);
        Neu(QStringLiteral("KOSTENART"), QStringLiteral("Kostenart"), filter, Daten.KostenartListe);
        Periodenelemente_Bauen(filter, Daten, true);
    }
    // The item must already exist under prefix and tag, since the pointer is used at once.
    // Splitting an empty text gives a list with one empty entry, not an empty list.
    const auto liste = [&](const char* tag, const QString& zeilen) {
        TwwInspectorItem* i = in->GetItemByName(m_praefix + QLatin1String(tag));
        i->PickList = zeilen.split(QStringLiteral("\r\n"));
        i->PickListMapped = true;
    };
    liste("UNT_ABT", Daten._PickList_Abteilungen());
    liste("UNT_MITARB", Daten._PickList_Personal(1));
}

// The first name found wins, so the order is a ranking: a result with both KOSTBEZ and ABTEILUNG
// is labelled by KOSTBEZ. The comparison is case-sensitive and expects the fields in capitals. An
// empty return means that the rows have no name column, and diagrammeFuellen then labels by cost
// kind or, for stacked bars, gives a warning.
QString TFFrameControllingKostenstellen::bezeichnungsSpalte() const
{
    for (const char* f : {"KOSTENSTELLE", "KOSTBEZ", "ABTEILUNG", "NAME"}) {
        if (m_ergebnis.Felder.contains(QLatin1String(f)))
            return QLatin1String(f);
    }
    return QString();
}

void TFFrameControllingKostenstellen::Auswerten()
{
    _Fokus_Setzen(FilterAuswahl());
    // The charts are emptied before anything can fail, and diagrammeFuellen relies on it because
    // it appends. The grid and m_ergebnis change only after a successful read.
    chrt_Kreis->_Leeren();
    chrt_Balken->_Leeren();
    chrt_Gestapelt->_Leeren();
    const TErgebnis<TKoStAbfrage> a = _KoSt_Abfrage(Items());
    if (!a) {
        // a key the table does not evaluate is told, a missing choice warned
        if (a.art() == TErgebnisBasis::Abgelehnt && a.Meldung() == kKsUngueltig)
            mv::vcl::messageDlg(a.Meldung(), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        else
            _Ergebnis_Zeigen(a, QStringLiteral("btn_Suche_KoSt_MitarbClick"));
        return;
    }
    // Key, chart kind and bar flag are taken over before the rows are read, so their getters
    // describe the last accepted query even if reading it fails.
    m_schluessel = a->Schluessel;
    m_art = a->Eintrag.Art;
    m_balken = a->Eintrag.Balken;
    btn_Balken->setEnabled(m_balken != 0);
    if (m_balken == 0)
        nb_Kreis->setCurrentIndex(0);
    Ueberschrift_Setzen(a->Abfrage.Ueberschrift);
    mv::vcl::WaitCursor sanduhr;
    const TErgebnis<TControllingErgebnis> e = _Controlling_Lesen(a->Abfrage);
    if (!e) {
        _Ergebnis_Zeigen(TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Analysedaten aus Abfrage: ")
                                                 + m_schluessel,
                                             e.Detail().isEmpty() ? e.Meldung() : e.Detail()),
                         QStringLiteral("btn_Suche_KoSt_MitarbClick"));
        return;
    }
    // Has to be stored before diagrammeFuellen runs, which takes its rows and its name column from
    // m_ergebnis and not from a parameter.
    m_ergebnis = *e;
    QList<std::pair<QString, QString>> spalten;
    for (const QString& f : std::as_const(m_ergebnis.Felder))
        spalten << std::pair{f, T_dataControlling::_Text_Zu_Code(m_anzeigenamen, f)};
    Ergebnis_Zeigen(grid1, m_ergebnis, spalten);
    diagrammeFuellen();
    Panels_Aktualisieren();
}

// Expects emptied charts and a result with the columns FERTIGUNGSZEIT and KOSTART, whose indexes
// are used without a further check. Chart kind 1 fills the pie and 2 the stacked bars; a bar flag
// of 2 fills the single bars in addition.
void TFFrameControllingKostenstellen::diagrammeFuellen()
{
    const QString bez = bezeichnungsSpalte();
    const qsizetype zeit = m_ergebnis.Felder.indexOf(QStringLiteral("FERTIGUNGSZEIT"));
    const qsizetype art = m_ergebnis.Felder.indexOf(QStringLiteral("KOSTART"));
    const qsizetype b = bez.isEmpty() ? -1 : m_ergebnis.Felder.indexOf(bez);
    const auto text = [&](int z) {
        if (b >= 0)
            return m_ergebnis.Zeilen.at(z).at(b).toString();
        return m_ergebnis.Zeilen.at(z).at(art).toInt() == 0 ? QStringLiteral("Einzelkosten")
                                                            : QStringLiteral("Gemeinkosten");
    };
    if (m_art == 1) {
        pc_Diagramme->setCurrentIndex(0);
        // Each cost kind walks through its own palette, and the index moves on before it is used.
        // Rows of the kinds 0, 1, 0 take the first green, the first red and then the second green,
        // whatever their mix.
        int gruen = 7, rot = 7;
        for (int z = 0; z < m_ergebnis.size(); ++z) {
            const bool einzel = m_ergebnis.Zeilen.at(z).at(art).toInt() == 0;
            int& index = einzel ? gruen : rot;
            index = T_dataControlling::_Palette_Weiter(index);
            chrt_Kreis->_Stueck_Hinzufuegen(
                m_ergebnis.Zeilen.at(z).at(zeit).toDouble(),
                T_dataControlling::_Palette(einzel ? TControllingPalette::Gruen : TControllingPalette::Rot, index),
                text(z));
        }
        // A slice's share is known only when the whole series is filled, hence the second loop. A
        // share of 0.1234 adds "12,3 %" to the label. Both texts go into one arg call, so a
        // percent sign with a digit in a label is not taken for a placeholder.
        for (QPieSlice* s : chrt_Kreis->Reihe()->slices())
            s->setLabel(QStringLiteral("%1 %2 %").arg(s->label(), QLocale(QLocale::German).toString(
                                                                      s->percentage() * 100, 'f', 1)));
    } else if (m_art == 2) {
        pc_Diagramme->setCurrentIndex(1);
        // Stacked bars are grouped by name and cannot be built without a name column. The return
        // also skips the single bars further down.
        if (b < 0) {
            mv::vcl::messageDlg(QStringLiteral("Der Feldname der Bezeichnung wurde nicht ermittelt."),
                                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            return;
        }
        QStringList kategorien;
        for (int z = 0; z < m_ergebnis.size(); ++z) {
            // Trimming and lower case make one category of "Montage " and "montage". The chart
            // therefore shows the names in lower case, and the sort below is by text, with "10"
            // before "9".
            const QString k = m_ergebnis.Zeilen.at(z).at(b).toString().trimmed().toLower();
            if (!kategorien.contains(k))
                kategorien << k;
        }
        std::sort(kategorien.begin(), kategorien.end());
        for (const QString& k : std::as_const(kategorien)) {
            // For each cost kind the first matching row is taken and nothing is summed; a kind
            // without a row stays 0. Rows of 12.5 for kind 0 and 3 for kind 1 give the bar {12.5,
            // 3}.
            double werte[2] = {0, 0};
            for (int kostart = 0; kostart < 2; ++kostart) {
                for (int z = 0; z < m_ergebnis.size(); ++z) {
                    const QVariantList& zeile = m_ergebnis.Zeilen.at(z);
                    if (zeile.at(b).toString().trimmed().compare(k, Qt::CaseInsensitive) == 0
                        && zeile.at(art).toInt() == kostart) {
                        werte[kostart] = zeile.at(zeit).toDouble();
                        break;
                    }
                }
            }
            // The replacement name is put in only here, because the search above needs the empty
            // text to find the rows without a name.
            chrt_Gestapelt->_Punkt_Hinzufuegen(k.isEmpty() ? QStringLiteral("Unbekannt") : k, {werte[0], werte[1]});
        }
        chrt_Gestapelt->Seite_Setzen(1);
        lbl_SeiteGestapelt->setText(chrt_Gestapelt->Seitentext());
    }
    if (m_balken == 2) {
        for (int z = 0; z < m_ergebnis.size(); ++z)
            chrt_Balken->_Punkt_Hinzufuegen(text(z), {m_ergebnis.Zeilen.at(z).at(zeit).toDouble()});
        chrt_Balken->Seite_Setzen(1);
        lbl_SeiteBalken->setText(chrt_Balken->Seitentext());
    }
}

void TFFrameControllingKostenstellen::Diagramm_Zeichnen(QPainter& P, const QRectF& Ziel)
{
    // The tab decides first and the page of nb_Kreis second, so the chart the user sees is the one
    // drawn. The casts give the branches one common pointer type, which the conditional operator
    // needs.
    QChartView* v = pc_Diagramme->currentIndex() == 1 ? static_cast<QChartView*>(chrt_Gestapelt)
                    : nb_Kreis->currentIndex() == 1   ? static_cast<QChartView*>(chrt_Balken)
                                                      : static_cast<QChartView*>(chrt_Kreis);
    _Diagrammansicht_Zeichnen(v, P, Ziel);
}

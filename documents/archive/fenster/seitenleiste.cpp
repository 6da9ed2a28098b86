/*
 * Keeps a narrow strip at a form's right edge that widens on a tab click and loads the tab's
 * window at that moment. SetOwnerForm ties it to the form: companion values, remembered width,
 * activation hook and event filter. The open state is not stored; Offen() derives it from the
 * width, so a change of width is followed by einpassen() to refit margin and splitter. Narrowing
 * starts CollapseTimer, which frees the loaded windows through _Fenster_Freigeben. Record values
 * arriving while no window is loaded wait in members and are passed on when it loads.
 */
#include "documents/archive/fenster/seitenleiste.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/forms/formdata.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "documents/archive/fenster/fdokuarchiv.h"
#include "documents/filing/fenster/fdokumentenarchiv.h"
#include "platform/vcl/screen.h"
#include "platform/win/registry.h"

namespace {

// the width a user dragged the open pager to, kept per form class
const QString kBreiteWert = QStringLiteral("ESB_Width_Open");

// Falls back to Vorgabe when the class is empty, the key cannot be opened, the registry throws or
// the stored number is not positive, so a stored 0 cannot yield a pager without width.
int gemerkteBreite(const QString& Klasse, int Vorgabe)
{
    if (Klasse.isEmpty())
        return Vorgabe;
    try {
        mv::win::Registry reg;
        if (!reg.openKeyReadOnly(FormularSchluessel(Klasse)))
            return Vorgabe;
        const int b = reg.readInteger(kBreiteWert, Vorgabe);
        return b > 0 ? b : Vorgabe;
    } catch (...) {
        return Vorgabe;
    }
}

void breiteMerken(const QString& Klasse, int Breite)
{
    if (Klasse.isEmpty())
        return;
    try {
        mv::win::Registry reg;
        if (reg.openKey(FormularSchluessel(Klasse), true))
            reg.writeInteger(kBreiteWert, Breite);
    } catch (...) {
        // a store that cannot be written keeps the width for this window only
    }
}

} // namespace

Tqv_ExtendedSideBar::Tqv_ExtendedSideBar(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("qv_ExtendedSideBar"));
    setWindowFlags(Qt::Widget);
    CollapseTimer = new QTimer(this);
    CollapseTimer->setObjectName(QStringLiteral("CollapseTimer"));
    // A single shot: each narrowing starts the timer once, and the windows are freed once.
    CollapseTimer->setSingleShot(true);
    connect(CollapseTimer, &QTimer::timeout, this, [this] { _Fenster_Freigeben(); });
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    pg_Seiten = new QTabWidget(this);
    pg_Seiten->setObjectName(QStringLiteral("pg_Seiten"));
    pg_Seiten->setTabPosition(QTabWidget::East);
    l->addWidget(pg_Seiten);
    pnl_DMS = new QWidget(pg_Seiten);
    pnl_DMS->setObjectName(QStringLiteral("pnl_DMS"));
    pg_Seiten->addTab(pnl_DMS, QStringLiteral("DMS"));
    connect(pg_Seiten->tabBar(), &QTabBar::tabBarClicked, this,
            [this](int i) { mv::vcl::guarded([this, i] { _Tab_Klick(i); }); });
    RecordIds = QStringList(6, QString());
    // the splitter beside the open pager: dragging it sets the open width
    Splitter = new QWidget(owner);
    // The splitter is a sibling of the pager, not its child, so the host may destroy it first.
    // That is why it is held in a QPointer.
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setCursor(Qt::SplitHCursor);
    Splitter->setFixedWidth(3);
    Splitter->hide();
    Splitter->installEventFilter(this);
    // Without an owner the pager stays unbound until the OwnerForm property is set.
    if (owner)
        SetOwnerForm(owner);
}

Tqv_ExtendedSideBar::~Tqv_ExtendedSideBar()
{
    CollapseTimer->stop();
    // Frees the embedded windows while the members still exist, so the companion is told that they
    // are gone.
    _Fenster_Freigeben();
    delete Splitter.data();
}

// The companion may name another widget to sit in. m_host remains the form itself, used for class
// names and the activation hook.
QWidget* Tqv_ExtendedSideBar::host() const
{
    if (m_formData && m_formData->ESB_Parent)
        return m_formData->ESB_Parent;
    return m_host;
}

void Tqv_ExtendedSideBar::SetOwnerForm(QObject* Form)
{
    auto* w = qobject_cast<QWidget*>(Form);
    // Returning early for the same form also keeps its onActivate from being wrapped a second
    // time.
    if (!w || w == m_host)
        return;
    if (m_host)
        m_host->removeEventFilter(this);
    m_host = w;
    // the form's activation runs the archive tab's (its filing target anew,
    // which an open archiving dialog follows); a handler the form had stays first
    if (auto* f = qobject_cast<mv::vcl::Form*>(w)) {
        // The handler stays in the form and can outlive the pager, hence the guarded pointer. The
        // form's former handler is copied into the lambda and runs first.
        QPointer<Tqv_ExtendedSideBar> self(this);
        f->onActivate = [self, vorher = f->onActivate](mv::vcl::Form& form) {
            if (vorher)
                vorher(form);
            if (self)
                mv::vcl::guarded([&self] { self->_ESB_DMS_Aktivieren(); });
        };
    }
    // Direct children only, so that a companion inside an embedded form is not taken for this
    // form's own.
    m_formData = w->findChild<TqvFormData*>(QString(), Qt::FindDirectChildrenOnly);
    if (m_formData) {
        m_breiteMin = m_formData->ESB_Width_Min;
        m_breiteOffen = m_formData->ESB_Width_Open;
        _IDs_Setzen({m_formData->DokuAblage_IDStr});
        // The filing tab appears only when the companion asks for it, and is added once even if
        // the pager is later given another form.
        if (m_formData->DokuAblage_Active && !pnl_DokuAblage) {
            pnl_DokuAblage = new QWidget(pg_Seiten);
            pnl_DokuAblage->setObjectName(QStringLiteral("pnl_DokuAblage"));
            pg_Seiten->addTab(pnl_DokuAblage, QStringLiteral("Doku-\nablage"));
        }
    }
    // A width the user dragged earlier for this form class wins over the companion's value; the
    // result is written back so that both agree.
    m_breiteOffen = gemerkteBreite(formKlasse(), m_breiteOffen);
    if (m_formData)
        m_formData->ESB_Width_Open = m_breiteOffen;
    // setParent hides a widget, which is why show() and raise() come at the end.
    setParent(host());
    setWindowFlags(Qt::Widget);
    if (Splitter)
        Splitter->setParent(host());
    // The filter goes on the new parent, because eventFilter compares the sender with
    // parentWidget() to refit on a resize.
    host()->installEventFilter(this);
    setFixedWidth(m_breiteMin);
    einpassen();
    show();
    raise();
}

int Tqv_ExtendedSideBar::GruppenTyp() const
{
    // The companion's kind comes first. The class names below are compared exactly, so a class
    // derived from one of them gives gt_None.
    if (m_formData && m_formData->DMS_GruppenTyp != gt_None)
        return m_formData->DMS_GruppenTyp;
    const QString klasse = m_host ? QString::fromLatin1(m_host->metaObject()->className()) : QString();
    if (klasse == QLatin1String("TFArtikel"))
        return gt_Artikel_Stamm;
    if (klasse == QLatin1String("TFRechnung"))
        return gt_Rechnung_Ausgang;
    return gt_None;
}

// The name under which the width is stored. It is empty without a host, and the width is then
// neither read nor written.
QString Tqv_ExtendedSideBar::formKlasse() const
{
    if (auto* f = qobject_cast<mv::vcl::Form*>(m_host.data()))
        return f->className();
    return m_host ? QString::fromLatin1(m_host->metaObject()->className()) : QString();
}

void Tqv_ExtendedSideBar::einpassen()
{
    QWidget* h = parentWidget();
    if (!h)
        return;
    // the pager, closed or open, and the splitter beside it take their room
    // at the window's right edge instead of covering the window's content
    if (QLayout* l = h->layout()) {
        // Only the difference to the room taken before is applied, so the layout's own margin
        // survives. With a margin of 9 and a closed pager of 59 the right margin becomes 68;
        // opened to 450 plus 3 for the splitter it becomes 68 - 59 + 453 = 462.
        const int rand = width() + (Offen() ? 3 : 0);
        if (rand != m_rand) {
            QMargins m = l->contentsMargins();
            m.setRight(m.right() - m_rand + rand);
            m_rand = rand;
            l->setContentsMargins(m);
        }
    }
    // In a host 1000 wide a pager of 450 starts at x 550, and the splitter takes 547 to 549 beside
    // it.
    setGeometry(h->width() - width(), 0, width(), h->height());
    if (Splitter) {
        Splitter->setGeometry(x() - 3, 0, 3, h->height());
        Splitter->setVisible(Offen());
        if (Offen())
            Splitter->raise();
    }
}

void Tqv_ExtendedSideBar::_Breite_Ziehen(int Breite)
{
    QWidget* h = parentWidget();
    // The lower bound is one above the closed width, so dragging cannot make the pager count as
    // closed. In a host 1000 wide the range is 60 to 980; in one only 70 wide the qMax lifts the
    // upper bound from 50 to 60, so it does not fall below the lower one.
    const int hoechstens = h ? qMax(m_breiteMin + 1, h->width() - 20) : Breite;
    setFixedWidth(qBound(m_breiteMin + 1, Breite, hoechstens));
    einpassen();
    _Groesse_Geaendert();
}

void Tqv_ExtendedSideBar::_Groesse_Geaendert()
{
    // a width dragged with the splitter is used again at the next opening
    if (!Offen() || width() == m_breiteOffen)
        return;
    // The new width goes to the member, the companion and the registry together. The closed width
    // is kept out by the test above, or the next opening would not widen anything.
    m_breiteOffen = width();
    if (m_formData)
        m_formData->ESB_Width_Open = m_breiteOffen;
    breiteMerken(formKlasse(), m_breiteOffen);
}

bool Tqv_ExtendedSideBar::eventFilter(QObject* o, QEvent* e)
{
    // The pager lies outside the host's layout, so it has to follow the host's size by itself. The
    // event is not consumed and still reaches the host.
    if (o == parentWidget() && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        einpassen();
    if (o == Splitter && parentWidget()) {
        if (e->type() == QEvent::MouseButtonPress) {
            m_ziehen = true;
            return true;
        }
        if (e->type() == QEvent::MouseMove && m_ziehen) {
            // Measured in the parent's coordinates, since the splitter moves under the mouse while
            // it is dragged. With the mouse at x 600 in a host 1000 wide the pager becomes 400
            // wide.
            const QPoint p = parentWidget()->mapFromGlobal(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
            _Breite_Ziehen(parentWidget()->width() - p.x());
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            m_ziehen = false;
            return true;
        }
    }
    return mv::vcl::Form::eventFilter(o, e);
}

bool Tqv_ExtendedSideBar::Offen() const
{
    // With m_breiteMin at 59, a width of 59 is closed and 60 is open.
    return width() > m_breiteMin;
}

bool Tqv_ExtendedSideBar::_Breite_Setzen(int Modus)
{
    if (Modus == 0)
        setFixedWidth(Offen() ? m_breiteMin : m_breiteOffen);
    else
        setFixedWidth(Modus == 1 ? m_breiteOffen : m_breiteMin);
    einpassen();
    raise();
    // Lets the new width take effect before the caller loads a window. Other handlers can run
    // during this call.
    QCoreApplication::processEvents();
    // Stopped in both directions: opening again within the 5000 ms keeps the loaded windows, and
    // another narrowing starts the time afresh.
    CollapseTimer->stop();
    if (!Offen())
        CollapseTimer->start(5000);
    return Offen();
}

void Tqv_ExtendedSideBar::_Tab_Klick(int Index)
{
    // The comparison has to come before setCurrentIndex below; after it every click would look
    // like one on the current tab and would toggle the width.
    const bool offen = Index == pg_Seiten->currentIndex() ? _Breite_Setzen(0) : _Breite_Setzen(1);
    pg_Seiten->setCurrentIndex(Index);
    if (!offen)
        return;
    if (pg_Seiten->widget(Index) == pnl_DMS)
        dmsLaden();
    else if (pg_Seiten->widget(Index) == pnl_DokuAblage)
        dokuAblageLaden();
}

void Tqv_ExtendedSideBar::dokuAblageLaden()
{
    // the document filing is its own area's window, reached by name
    if (m_dokuAblage || !_Bereichsfenster_Fuer_Befehl(QStringLiteral("TFDokumentenArchiv")))
        return;
    m_dokuAblage = Formularregister().erzeugen(QStringLiteral("TFDokumentenArchiv"), m_host);
    if (!m_dokuAblage)
        return;
    // Made with the form as its owner, then moved into the tab as a plain child widget without a
    // frame of its own.
    m_dokuAblage->setParent(pnl_DokuAblage);
    m_dokuAblage->setWindowFlags(Qt::Widget);
    // The layout outlives a freed window, so it is made at the first load and used again at later
    // ones.
    if (!pnl_DokuAblage->layout())
        new QVBoxLayout(pnl_DokuAblage);
    pnl_DokuAblage->layout()->addWidget(m_dokuAblage);
    m_dokuAblage->show();
    if (m_formData) {
        if (!m_formData->DokuAblage_DokuRubrik.isEmpty())
            if (auto* ablage = qobject_cast<TFDokumentenArchiv*>(m_dokuAblage))
                ablage->FormularClassName = m_formData->DokuAblage_DokuRubrik;
        m_formData->DokuAblage_Fenster = m_dokuAblage;
        m_formData->DokuAblage_Geladen = true;
    }
    ablageEinstellen();
}

void Tqv_ExtendedSideBar::ablageEinstellen()
{
    // Nothing is lost without a loaded window: RecordIds keeps the values, and dokuAblageLaden
    // calls this method once it has made one.
    if (!m_dokuAblage)
        return;
    // the record's key values, its key and the folders anew
    if (IDokumentenablage* ablage = _Als_Dokumentenablage(m_dokuAblage))
        ablage->_Satz_Zeigen(RecordIds);
}

void Tqv_ExtendedSideBar::dmsLaden()
{
    if (m_dms)
        return;
    TFDMS_DokuArchiv* f = nullptr;
    std::function<void(QString&, QString&, QString&)> indexdaten;
    if (m_formData && m_formData->OnGetIndexDataForDMS) {
        // The callback lives in the archive window, which may outlast the companion, so pointer
        // and handler are tested again at every call.
        QPointer<TqvFormData> fd = m_formData;
        indexdaten = [fd](QString& k, QString& b, QString& n) {
            if (fd && fd->OnGetIndexDataForDMS)
                fd->OnGetIndexDataForDMS(fd, k, b, n);
        };
    }
    // f is passed to be filled in and can still be null afterwards; the lines below allow for
    // that.
    _DokuArchiv_Einbetten(m_host, pnl_DMS, f, GruppenTyp(), m_gruppe, m_vorgang, m_gruppenText, indexdaten,
                          m_indexSpalte, m_aenderungsindex, m_artikelNr);
    m_dms = f;
    // the scan companion's index data come from the form, when it offers them
    if (f) {
        QPointer<TqvFormData> fd = m_formData;
        // the register functions of the form (article drawings)
        if (fd && fd->OnGetFunktionData)
            f->OnGetFunktionData = [fd](int g, const QString& fn, int k, const QString& d, QString& index) {
                return fd && fd->OnGetFunktionData ? fd->OnGetFunktionData(fd, g, fn, k, d, index) : QString();
            };
        if (fd && fd->OnActionOnDokArchived)
            f->OnActionOnDokArchived = [fd](int g, const QString& fn, int k, const QString& d) {
                if (fd && fd->OnActionOnDokArchived)
                    fd->OnActionOnDokArchived(fd, g, fn, k, d);
            };
        f->btn_ScanIndexdaten->setVisible(fd && fd->OnGetIndexDataForScanSnap);
        // With f as the context object the connection ends together with the archive window.
        connect(f->btn_ScanIndexdaten, &QPushButton::clicked, f, [fd] {
            if (fd && fd->OnGetIndexDataForScanSnap)
                fd->OnGetIndexDataForScanSnap(fd);
        });
    }
    if (m_formData) {
        m_formData->DMS_Fenster = f;
        m_formData->SetDMS_Geladen(f != nullptr);
    }
}

void Tqv_ExtendedSideBar::_Fenster_Freigeben()
{
    // The destructor and outside callers come here as well, so a timer still running must not fire
    // later. Repeated calls do no harm, as each pointer is tested first.
    CollapseTimer->stop();
    if (m_dokuAblage) {
        m_dokuAblage->free();
        // Cleared by hand rather than left to the QPointer, so the next load does not depend on
        // when free() destroys the window.
        m_dokuAblage = nullptr;
    }
    if (m_dms) {
        m_dms->free();
        m_dms = nullptr;
    }
    if (m_formData) {
        m_formData->DMS_Fenster = nullptr;
        m_formData->SetDMS_Geladen(false);
        m_formData->DokuAblage_Fenster = nullptr;
        m_formData->DokuAblage_Geladen = false;
    }
}

void Tqv_ExtendedSideBar::_IDs_Setzen(const QStringList& Werte)
{
    RecordIds = QStringList(6, QString());
    // Keeps RecordIds at six entries: "a;b" fills the first two and leaves four empty, while a
    // seventh value is dropped.
    for (qsizetype i = 0; i < Werte.size() && i < 6; ++i)
        RecordIds[i] = Werte[i];
}

void Tqv_ExtendedSideBar::_DokuAblage_Aktualisieren(const QString& Werte, int Modus)
{
    Q_UNUSED(Modus)
    _IDs_Setzen(Werte.split(QLatin1Char(';')));
    ablageEinstellen();
}

void Tqv_ExtendedSideBar::_DMS_Aktualisieren(int GruppenNr, int VorgangNr, int IndexSpalte,
                                             const QString& Aenderungsindex, const QString& ArtikelNr,
                                             const QString& GruppenText)
{
    // A group or case number of 0 becomes -1, the members' value for none. All values are kept for
    // dmsLaden and passed on at once when the window is loaded.
    m_gruppe = GruppenNr == 0 ? -1 : GruppenNr;
    m_vorgang = VorgangNr == 0 ? -1 : VorgangNr;
    m_gruppenText = GruppenText;
    m_artikelNr = ArtikelNr;
    m_aenderungsindex = Aenderungsindex;
    m_indexSpalte = IndexSpalte != 0;
    if (m_dms)
        m_dms->_Gruppe_Setzen(GruppenTyp(), m_gruppe, m_indexSpalte, Aenderungsindex, ArtikelNr, GruppenText,
                              m_vorgang);
}

void Tqv_ExtendedSideBar::_ESB_DMS_Aktivieren()
{
    // Activating the form does not load the archive window; it refreshes one that is there.
    if (m_dms)
        m_dms->_Archivierungsziel_Ermitteln();
}

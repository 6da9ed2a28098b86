#pragma once
// The side pager of business forms (Tqv_ExtendedSideBar): a narrow strip at
// the form's right edge with the tabs "DMS" (the archive window of the
// form's record) and "Doku-ablage" (the document filing, made by its class
// name and reached through IDokumentenablage).
// A click on a tab widens the strip and loads its window; a click on the
// open tab narrows it, and five seconds after narrowing the loaded windows
// are freed. Made by name: forms hand their record through
// _DMS_Aktualisieren and _DokuAblage_Aktualisieren (ISeitenleiste, the class
// the forms see); forms with only a form companion get it from the
// companion, which hands its DMS_* values on.
#include <QPointer>
#include <QStringList>

#include "core/forms/dokumentenanzeige.h"
#include "platform/vcl/form.h"

class QTabWidget;
class QTimer;
class TFDMS_DokuArchiv;
class TqvFormData;

class Tqv_ExtendedSideBar : public mv::vcl::Form, public ISeitenleiste {
    Q_OBJECT
    Q_PROPERTY(QObject* OwnerForm READ OwnerForm WRITE SetOwnerForm)
public:
    Q_INVOKABLE explicit Tqv_ExtendedSideBar(QWidget* owner = nullptr);
    ~Tqv_ExtendedSideBar() override;

    QObject* OwnerForm() const { return m_host; }
    void SetOwnerForm(QObject* Form);

    void _DokuAblage_Aktualisieren(const QString& Werte, int Modus) override;
    void _DMS_Aktualisieren(int GruppenNr, int VorgangNr, int IndexSpalte, const QString& Aenderungsindex,
                            const QString& ArtikelNr, const QString& GruppenText) override;
    // the host form was activated: the loaded archive tab's filing target
    // anew (run by the host's activation, hooked when the pager is given its form)
    Q_INVOKABLE void _ESB_DMS_Aktivieren();
    // 0 toggle, 1 open, 2 close; true when open afterwards
    bool _Breite_Setzen(int Modus);
    void _Tab_Klick(int Index);
    void _Fenster_Freigeben();
    void _IDs_Setzen(const QStringList& Werte);
    // the splitter dragged: the open width (kept for the next opening and per form class)
    void _Breite_Ziehen(int Breite);
    void _Groesse_Geaendert();
    int BreiteOffen() const { return m_breiteOffen; }
    QObject* DokuAblage_Fenster() const { return m_dokuAblage; }

    // the group kind: the companion's, else by the form's class
    int GruppenTyp() const;
    int GruppenNr() const { return m_gruppe; }
    bool Offen() const;
    TFDMS_DokuArchiv* DMS_Fenster() const { return m_dms; }
    QStringList RecordIds;

    QTabWidget* pg_Seiten;
    QWidget* pnl_DMS;
    QWidget* pnl_DokuAblage = nullptr;
    QTimer* CollapseTimer;
    QPointer<QWidget> Splitter;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void einpassen();
    void dmsLaden();
    void dokuAblageLaden();
    void ablageEinstellen();
    QString formKlasse() const;
    QWidget* host() const;

    QPointer<QWidget> m_host;
    QPointer<TqvFormData> m_formData;
    QPointer<TFDMS_DokuArchiv> m_dms;
    QPointer<mv::vcl::Form> m_dokuAblage;
    int m_gruppe = -1;
    int m_vorgang = -1;
    QString m_gruppenText, m_artikelNr, m_aenderungsindex;
    bool m_indexSpalte = false;
    int m_breiteMin = 59;
    int m_breiteOffen = 450;
    bool m_ziehen = false;
    // the room taken from the host layout's right margin
    int m_rand = 0;
};

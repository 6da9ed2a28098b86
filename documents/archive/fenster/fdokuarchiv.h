#pragma once
// The archive window "DMS" (TFDMS_DokuArchiv), embedded into the "DMS" tab
// of a business form's side pager: the document tree of the form's archive
// group, reading, editing and printing documents through check-out, the
// user's check-outs ("In Bearbeitung") and local copies, and the filing
// page that files dropped files into the chosen group.
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

#include "documents/archive/daten/dokview.h"
#include "platform/vcl/form.h"

class QLabel;
class QMimeData;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTreeView;
class QTreeWidget;

// one file of the filing page
struct TDMSAblageDatei {
    bool Selected = false;
    QString FILE_NAME, FILE_NAME_NEW, FILE_DOK_DIR_NAME;
    int DMS_DOK_TYP_NR = 1;
    QString KEYWORDS;
    bool ARCHIVIERT = false;
    QString DROP_EFFECT = QStringLiteral("MOVE");
    bool TMP_DIR = false;
};

class TFDMS_DokuArchiv : public mv::vcl::Form, public TDMSArchivBeobachter {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFDMS_DokuArchiv(QWidget* owner = nullptr);
    ~TFDMS_DokuArchiv() override;

    // the host's index values for filing: key words, designations, names
    std::function<void(QString& KeyWords, QString& Bezeichner, QString& Namen)> OnGetIndexDataForDMS;

    // the host record changed: kind, group, index column, change index, article, text, case
    Q_INVOKABLE void _Gruppe_Setzen(int GruppenTyp, int GruppenNr, bool IndexSpalte, const QString& Aenderungsindex,
                                    const QString& ArtikelNr, const QString& GruppenText, int VorgangNr);
    void _Set_Gruppen_Nr(int n);
    Q_INVOKABLE void _Aktualisieren();
    // the filing target of the focused node (group -1 and no name when none)
    void _Archivierungsziel_Ermitteln();
    void _Dokument_Lesen();
    void _Dokument_Bearbeiten();
    void _Dokument_Drucken();
    void _Versionen_Anzeigen();
    void _Freigeben();
    void _Einchecken();
    void _Datei_Aufnehmen(const QString& Pfad, bool ImArbeitsverzeichnis, const QString& Effekt);
    void _Dateien_Uebernehmen(const QMimeData* Daten, bool Verschieben);
    void _Arbeitsverzeichnis_Einlesen();
    void _Dokumente_Archivieren();
    void _Dateien_Loeschen();
    // the groups the tree shows; a changed one is read again (the whole tree)
    QStringList _Beobachtete_Gruppen() const override;
    void _Gruppe_Nachladen(int Gruppe, const TDMSZeilen& Dokumente) override;
    // selects the tree row of the archive document (false when not shown)
    bool _Dokument_Waehlen(int DokumentNr);

    int GruppenNr() const { return m_gruppe; }
    int ZielGruppe() const { return m_zielGruppe; }
    QString Arbeitsverzeichnis() const { return m_arbeit; }
    QList<TDMSBaumZeile> Baum() const { return m_baum ? m_baum->Tree : QList<TDMSBaumZeile>(); }
    QList<TDMSAblageDatei>& Ablage() { return m_ablage; }

    QLabel* lbl_Gruppe;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Lesen;
    QPushButton* btn_Bearbeiten;
    QPushButton* btn_Drucken;
    QPushButton* btn_Gruppierung;
    QPushButton* btn_Versionen;
    QPushButton* btn_ScanIndexdaten;
    QTreeView* tv_Dokumente;
    QTabWidget* pc_Seiten;
    QLabel* lbl_Ziel;
    QTreeWidget* tv_Ablage;
    QPushButton* btn_Archivieren;
    QPushButton* btn_Einlesen;
    QPushButton* btn_Loeschen;
    QTreeWidget* lv_CheckOut;
    QPushButton* btn_Freigeben;
    QPushButton* btn_Einchecken;
    QTreeWidget* lv_Lokal;

protected:
    void doClose(mv::vcl::CloseAction& action) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    const TDMSBaumZeile* aktuelleZeile() const;
    int aktuellesDokument() const;
    void auschecken(bool schreiben, int verb);
    int gewaehlterCheckOut() const;
    void ablageZeigen();
    void lokaleZeigen();
    void arbeitsverzeichnisEntfernen();

    QStandardItemModel* m_modell;
    std::unique_ptr<TDMS_DokView_Basic> m_baum;
    int m_gruppe = -1;
    int m_vorgang = -1;
    int m_gruppenTyp = 0;
    QString m_gruppenText;
    bool m_nachKlassen = false;
    QString m_arbeit;
    int m_zielGruppe = -1;
    QString m_zielName;
    QList<TDMSAblageDatei> m_ablage;
};

// Embeds the archive window into the host's panel (a second call for the
// same host removes it again); Fenster: the window, null after removing.
void _DokuArchiv_Einbetten(QWidget* Host, QWidget* Panel, TFDMS_DokuArchiv*& Fenster, int GruppenTyp, int GruppenNr,
                           int VorgangNr, const QString& GruppenText,
                           std::function<void(QString&, QString&, QString&)> OnGetIndexDataForDMS);

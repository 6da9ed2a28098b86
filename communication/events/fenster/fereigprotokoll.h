#pragma once
// TFEreigProtokoll ("Ereignisprotokoll"): the rows of the event log written
// by the log reactions, filtered by the user whose program fired the event
// and sorted by date, event, that user or text. At most one is open (the
// main menu looks at the open-window counter); the main window's notice on
// the database event "Ereignis-Protokoll" reloads it. "löschen (Admin)"
// deletes the selected rows in the administrator mode.
#include "core/forms/listenfenster.h"

class QComboBox;
class QGroupBox;
class QRadioButton;

class TFEreigProtokoll : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFEreigProtokoll(QWidget* owner = nullptr);
    ~TFEreigProtokoll() override;

    // reloads the list (the main window calls it by name)
    Q_INVOKABLE void _Protokoll_Laden();
    // deletes the selected rows (administrator mode only); false when
    // nothing was deleted
    bool mnuDeleteClick();

    QComboBox* cb_Ausloeser;
    QGroupBox* rg_Sortierung;
    QRadioButton* rb_Datum;
    QRadioButton* rb_Ereignis;
    QRadioButton* rb_Ausloeser;
    QRadioButton* rb_Text;
    QAction* mnuDelete;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Geladen() override;
    void FormCreate() override;

private:
    bool m_gezaehlt = false;
};

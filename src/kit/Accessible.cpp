/*
 * Gives combo boxes and marked panels a screen-reader reading of their own, through an
 * accessibility factory that Qt consults when it builds a widget's interface. For a combo box, the
 * name and value come from the text the box shows, the state adds whether its list is open and
 * whether it is editable, and both of its actions open the list. A frame counts as a panel only
 * while it carries `panelProperty`.
 */
#include "kit/Accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace kit {
namespace {

class ComboBoxReading : public QAccessibleWidget {
public:
    explicit ComboBoxReading(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            // without a label of its own, a box is read by what it shows, as Qt reads it
            return combo()->accessibleName().isEmpty() ? value() : combo()->accessibleName();
        case QAccessible::Value:
            return value();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // The box reads as expanded only while its list view exists and is visible; with no view
        // it reads as collapsed.
        s.expanded = combo()->view() && combo()->view()->isVisible();
        s.editable = combo()->isEditable();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        // Showing the menu and pressing both open the list; any other action goes to the stock
        // widget reading.
        if (action == showMenuAction() || action == pressAction())
            combo()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QString value() const {
        // An editable box reads what is typed in its line edit, which may match no item; any other
        // box reads the current item, which is empty at index -1.
        return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    // Returning null lets Qt fall back to its other factories or its own reading.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("QComboBox"))
        return new ComboBoxReading(static_cast<QComboBox*>(object));
    // A frame without the property returns null here, so Qt gives it its ordinary reading.
    if (className == QLatin1String("QFrame") && object->property(panelProperty).toBool())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    return nullptr;
}

} // namespace

void installAccessibility() {
    // The static is initialised only once, so the factory is installed a single time however often
    // this is called; the comma expression yields true after the call.
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

} // namespace kit

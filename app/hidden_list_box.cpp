#include "app/hidden_list_box.h"

#include <QAccessibleWidget>

namespace {

class SilentListAccessible : public QAccessibleWidget {
public:
    explicit SilentListAccessible(QWidget* list) : QAccessibleWidget(list, QAccessible::List) {}

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
};

// Qt asks the factories for each class of an object from the most derived
// one up, so this answers before Qt's own interface for list views.
QAccessibleInterface* SilentListFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(HiddenListBox::staticMetaObject.className()) && object->isWidgetType()) {
        return new SilentListAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

HiddenListBox::HiddenListBox(QWidget* parent) : QListWidget(parent)
{
    // Qt keeps its factories for the whole run: one is enough for every list.
    static const bool installed = (QAccessible::installFactory(SilentListFactory), true);
    (void)installed;
}

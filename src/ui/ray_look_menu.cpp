// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ray_look_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

#include "ui/launch_controller.h"
#include "ui/window_settings.h"

namespace {

const QString kWidthKey = QStringLiteral("view/rayWidth");

QString Text(const char* text) { return QCoreApplication::translate("TWin", text); }

}  // namespace

RayLookMenu::RayLookMenu(LaunchController& launcher, QObject* parent)
    : QObject(parent), launcher_(launcher) {
    SetRayWidth(OpenWindowSettings()->value(kWidthKey, 1).toInt());
}

void RayLookMenu::AddMenuItems(QMenu& view) {
    view.addSeparator();
    QMenu* menu = view.addMenu(Text(QT_TRANSLATE_NOOP("TWin", "Толщина лучей")));
    auto* group = new QActionGroup(menu);
    static const char* const kNames[kRayWidthMost] = {
        QT_TRANSLATE_NOOP("TWin", "1 пиксель"), QT_TRANSLATE_NOOP("TWin", "2 пикселя"),
        QT_TRANSLATE_NOOP("TWin", "3 пикселя"), QT_TRANSLATE_NOOP("TWin", "4 пикселя")};
    for (int pixels = 1; pixels <= kRayWidthMost; ++pixels) {
        QAction* item = menu->addAction(Text(kNames[pixels - 1]));
        item->setCheckable(true);
        item->setChecked(pixels == RayWidth());
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, pixels] { Choose(pixels); });
        widths_[static_cast<std::size_t>(pixels - 1)] = item;
    }
    // Named: remembered with the other checkable items of "Вид".
    spectral_ = view.addAction(Text(QT_TRANSLATE_NOOP("TWin", "Спектральные цвета")));
    spectral_->setObjectName(QStringLiteral("viewSpectralColors"));
    spectral_->setCheckable(true);
    SetSpectralColors(false);
    connect(spectral_, &QAction::toggled, this, [this](bool on) {
        SetSpectralColors(on);
        launcher_.RepaintKeepingRays();
    });
    toEdge_ = view.addAction(Text(QT_TRANSLATE_NOOP("TWin", "Лучи до края")));
    toEdge_->setObjectName(QStringLiteral("viewRaysToEdge"));
    toEdge_->setCheckable(true);
    SetRaysToEdge(false);
    connect(toEdge_, &QAction::toggled, this, [this](bool on) {
        SetRaysToEdge(on);
        launcher_.RepaintKeepingRays();
    });
}

void RayLookMenu::Choose(int pixels) {
    if (pixels == RayWidth()) return;
    SetRayWidth(pixels);
    OpenWindowSettings()->setValue(kWidthKey, RayWidth());
    launcher_.RepaintKeepingRays();
}

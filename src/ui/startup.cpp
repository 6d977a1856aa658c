#include "ui/startup.h"

std::string SceneFileArgument(const QStringList& arguments) {
    return arguments.size() == 2 ? arguments.at(1).toStdString() : std::string();
}

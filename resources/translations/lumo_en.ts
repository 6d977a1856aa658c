<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ApertureForm</name>
    <message>
        <source>Диафрагма</source>
        <translation>Aperture</translation>
    </message>
    <message>
        <source>Длина</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Ширина отверстия</source>
        <translation>Opening width</translation>
    </message>
</context>
<context>
    <name>BeamForm</name>
    <message>
        <source>Пучок</source>
        <translation>Beam</translation>
    </message>
    <message>
        <source>Ширина пучка</source>
        <translation>Beam width</translation>
    </message>
    <message>
        <source>Число лучей</source>
        <translation>Number of rays</translation>
    </message>
    <message>
        <source>Цвета лучей</source>
        <translation>Ray colours</translation>
    </message>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Оранжевый</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Жёлтый</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Зелёный</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Голубой</source>
        <translation>Light blue</translation>
    </message>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Фиолетовый</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Белый: все цвета</source>
        <translation>White: all colours</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Справка: lumo --help
</source>
        <translation>Help: lumo --help
</translation>
    </message>
    <message>
        <source>Показать эту справку и выйти.</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>Показать версию программы и выйти.</source>
        <translation>Show the program&apos;s version and exit.</translation>
    </message>
    <message>
        <source>Язык окна: %1. Без параметра язык выбирает локаль системы: русский для русской локали и для C (POSIX), английский для любой другой.</source>
        <translation>The window&apos;s language: %1. Without the option the system&apos;s locale chooses: Russian for a Russian locale and for C (POSIX), English for any other.</translation>
    </message>
    <message>
        <source>код</source>
        <translation>code</translation>
    </message>
    <message>
        <source>Оптическая скамья: схема из линз, сферических зеркал и стеклянных пластин и пучки цветных лучей через неё.</source>
        <translation>An optical bench: a scheme of lenses, spherical mirrors and glass plates, and bundles of coloured rays through it.</translation>
    </message>
    <message>
        <source>схема</source>
        <translation>scene</translation>
    </message>
    <message>
        <source>Файл схемы (*.lum), открываемый при запуске.</source>
        <translation>A scene file (*.lum) to open at start.</translation>
    </message>
    <message>
        <source>[СХЕМА.lum]</source>
        <translation>[SCENE.lum]</translation>
    </message>
    <message>
        <source>пучок</source>
        <translation>bundle</translation>
    </message>
    <message>
        <source>Файл лучей (*.RAY), из которого при запуске берётся пучок: один или после файла схемы. С другими аргументами окно открывается с пустой схемой.</source>
        <translation>A ray file (*.RAY) whose bundle is taken at start: alone or after the scene file. With any other arguments the window opens with an empty scheme.</translation>
    </message>
    <message>
        <source>[ПУЧОК.RAY]</source>
        <translation>[BUNDLE.RAY]</translation>
    </message>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>
Коды завершения:
  0  окно закрыто; справка или версия выведена
  1  стандартный вывод не записывается
  2  неверная командная строка или перевод не загружается
</source>
        <translation>
Exit codes:
  0  the window was closed; the help or the version was printed
  1  the standard output cannot be written
  2  a bad command line, or the translation does not load
</translation>
    </message>
</context>
<context>
    <name>ComponentChoiceForm</name>
    <message>
        <source>Выбор Компонента</source>
        <translation>Choose a component</translation>
    </message>
    <message>
        <source>Четырёхугольник</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Линза</source>
        <translation>Lens</translation>
    </message>
    <message>
        <source>Сферическое зеркало</source>
        <translation>Spherical mirror</translation>
    </message>
    <message>
        <source>Плоское зеркало</source>
        <translation>Flat mirror</translation>
    </message>
    <message>
        <source>Многоугольник</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>Луч</source>
        <translation>Ray</translation>
    </message>
    <message>
        <source>Пучок</source>
        <translation>Beam</translation>
    </message>
    <message>
        <source>Точечный источник</source>
        <translation>Point source</translation>
    </message>
    <message>
        <source>Круг</source>
        <translation>Round glass</translation>
    </message>
    <message>
        <source>Предмет</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>Преграда</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Диафрагма</source>
        <translation>Aperture</translation>
    </message>
    <message>
        <source>Тонкая линза</source>
        <translation>Thin lens</translation>
    </message>
    <message>
        <source>Идеальное зеркало</source>
        <translation>Ideal mirror</translation>
    </message>
    <message>
        <source>Экран</source>
        <translation>Screen</translation>
    </message>
</context>
<context>
    <name>CoreText</name>
    <message>
        <source>Номер цвета указаный в подпрограмме GetHColor выходит за граници диапазона</source>
        <translation>The colour number given to GetHColor is out of range</translation>
    </message>
    <message>
        <source>Номер стекла указаный в подпрограмме GetIndOfRef выходит за граници диапазона</source>
        <translation>The glass number given to GetIndOfRef is out of range</translation>
    </message>
    <message>
        <source> Воздух </source>
        <translation> Air </translation>
    </message>
    <message>
        <source> Стекло 2 </source>
        <translation> Glass 2 </translation>
    </message>
    <message>
        <source> Стекло 3 </source>
        <translation> Glass 3 </translation>
    </message>
    <message>
        <source> Стекло 4 </source>
        <translation> Glass 4 </translation>
    </message>
    <message>
        <source> Стекло 5 </source>
        <translation> Glass 5 </translation>
    </message>
    <message>
        <source> Стекло 6 </source>
        <translation> Glass 6 </translation>
    </message>
    <message>
        <source> Стекло 7 - К8 </source>
        <translation> Glass 7 - K8 </translation>
    </message>
    <message>
        <source> Стекло 8 - ТФ1 </source>
        <translation> Glass 8 - TF1 </translation>
    </message>
    <message>
        <source> Вода </source>
        <translation> Water </translation>
    </message>
    <message>
        <source> Крон N-BK7 </source>
        <translation> Crown N-BK7 </translation>
    </message>
    <message>
        <source> Флинт F2 </source>
        <translation> Flint F2 </translation>
    </message>
    <message>
        <source> Кварцевое стекло </source>
        <translation> Fused silica </translation>
    </message>
    <message>
        <source> Акрил (ПММА) </source>
        <translation> Acrylic (PMMA) </translation>
    </message>
    <message>
        <source> Алмаз </source>
        <translation> Diamond </translation>
    </message>
    <message>
        <source>Линза</source>
        <translation>Lens</translation>
    </message>
    <message>
        <source>Сферическое Зеркало</source>
        <translation>Spherical mirror</translation>
    </message>
    <message>
        <source>Четырёхугольник </source>
        <translation>Plate </translation>
    </message>
    <message>
        <source>Ошибка при открытии файла</source>
        <translation>Error opening the file</translation>
    </message>
    <message>
        <source>Ошибка при чтении файла</source>
        <translation>Error reading the file</translation>
    </message>
    <message>
        <source>не хватает памяти для картины</source>
        <translation>not enough memory for the picture</translation>
    </message>
    <message>
        <source>не удаётся записать картину</source>
        <translation>the picture cannot be written</translation>
    </message>
    <message>
        <source>не удаётся записать файл %1: это не обычный файл</source>
        <translation>the file %1 cannot be written: it is not a regular file</translation>
    </message>
    <message>
        <source>не удаётся создать файл %1</source>
        <translation>the file %1 cannot be created</translation>
    </message>
    <message>
        <source>не удаётся записать стандартный вывод</source>
        <translation>the standard output cannot be written</translation>
    </message>
    <message>
        <source>не удаётся записать файл %1</source>
        <translation>the file %1 cannot be written</translation>
    </message>
    <message>
        <source>Файл не является схемой</source>
        <translation>The file is not a scheme</translation>
    </message>
    <message>
        <source>Файл обрезан: его последняя строка не окончена</source>
        <translation>The file is cut short: its last line is not ended</translation>
    </message>
    <message>
        <source>Лучей пучка, которые нельзя начать, %1 из %2: их начало или направление выходит за пределы чисел</source>
        <translation>Rays of the bundle that cannot be started: %1 of %2; their start or direction is beyond the range of numbers</translation>
    </message>
    <message>
        <source>Плоское зеркало</source>
        <translation>Flat mirror</translation>
    </message>
    <message>
        <source>Многоугольник</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>Луч</source>
        <translation>Ray</translation>
    </message>
    <message>
        <source>Пучок</source>
        <translation>Beam</translation>
    </message>
    <message>
        <source>Точечный источник</source>
        <translation>Point source</translation>
    </message>
    <message>
        <source>Круг</source>
        <translation>Round glass</translation>
    </message>
    <message>
        <source>Предмет</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>Диафрагма</source>
        <translation>Aperture</translation>
    </message>
    <message>
        <source>Преграда</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Тонкая линза</source>
        <translation>Thin lens</translation>
    </message>
    <message>
        <source>Идеальное зеркало</source>
        <translation>Ideal mirror</translation>
    </message>
    <message>
        <source>Экран</source>
        <translation>Screen</translation>
    </message>
</context>
<context>
    <name>ElementListDock</name>
    <message>
        <source>Список элементов</source>
        <translation>Element list</translation>
    </message>
</context>
<context>
    <name>ElementListModel</name>
    <message>
        <source>Элемент</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>Стекло</source>
        <translation>Glass</translation>
    </message>
    <message>
        <source>Угол</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>№</source>
        <translation>#</translation>
    </message>
</context>
<context>
    <name>ElementPanelForm</name>
    <message>
        <source>Параметры Элемента</source>
        <translation>Element parameters</translation>
    </message>
    <message>
        <source>Положение по X</source>
        <translation>Position X</translation>
    </message>
    <message>
        <source>Положение По  Y</source>
        <translation>Position Y</translation>
    </message>
    <message>
        <source>Угол поворота</source>
        <translation>Rotation angle</translation>
    </message>
</context>
<context>
    <name>ElementTitles</name>
    <message>
        <source>%1 № %2</source>
        <translation>%1 #%2</translation>
    </message>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Оранжевый</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Жёлтый</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Зелёный</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Голубой</source>
        <translation>Light blue</translation>
    </message>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Фиолетовый</source>
        <translation>Violet</translation>
    </message>
</context>
<context>
    <name>FatalErrorBox</name>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>FieldMeaning</name>
    <message>
        <source>%1, n = %2…%3</source>
        <translation>%1, n = %2…%3</translation>
    </message>
    <message>
        <source>преломляет</source>
        <translation>refracts</translation>
    </message>
    <message>
        <source>отражает</source>
        <translation>reflects</translation>
    </message>
    <message>
        <source>поглощает</source>
        <translation>absorbs</translation>
    </message>
    <message>
        <source>1 — преломляет, 2 — отражает, 3 — поглощает</source>
        <translation>1 — refracts, 2 — reflects, 3 — absorbs</translation>
    </message>
    <message>
        <source>лучей будет: %1</source>
        <translation>rays to trace: %1</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>Сохранить рисунок</source>
        <translation>Save picture</translation>
    </message>
</context>
<context>
    <name>FlatMirrorForm</name>
    <message>
        <source>Плоское зеркало</source>
        <translation>Flat mirror</translation>
    </message>
    <message>
        <source>Длина</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Отражает с обеих сторон</source>
        <translation>Reflects on both sides</translation>
    </message>
</context>
<context>
    <name>FocusDock</name>
    <message>
        <source>ни один луч не вышел за последний элемент</source>
        <translation>no ray got past the last element</translation>
    </message>
    <message>
        <source>нет центрального луча</source>
        <translation>no central ray</translation>
    </message>
    <message>
        <source>нет двух соседних лучей</source>
        <translation>no two neighbouring rays</translation>
    </message>
    <message>
        <source>соседние лучи не пересекаются</source>
        <translation>neighbouring rays do not cross</translation>
    </message>
    <message>
        <source> (мнимый)</source>
        <translation> (virtual)</translation>
    </message>
    <message>
        <source>Фокус пучка</source>
        <translation>Bundle focus</translation>
    </message>
    <message>
        <source>Величина</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Запустите пучок лучей</source>
        <translation>Launch a bundle of rays</translation>
    </message>
    <message>
        <source>Лучей вышло</source>
        <translation>Rays out</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Параксиальный фокус</source>
        <translation>Paraxial focus</translation>
    </message>
    <message>
        <source>Расстояние по оси</source>
        <translation>Distance along the axis</translation>
    </message>
    <message>
        <source>Продольная сферическая аберрация</source>
        <translation>Longitudinal spherical aberration</translation>
    </message>
    <message>
        <source>Крайние лучи на оси, от фокуса</source>
        <translation>Marginal rays on the axis, from the focus</translation>
    </message>
    <message>
        <source>Главная плоскость, по оси</source>
        <translation>Principal plane, along the axis</translation>
    </message>
    <message>
        <source>Фокусное расстояние</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>Хроматическая разность фокусов</source>
        <translation>Chromatic focal difference</translation>
    </message>
    <message>
        <source>Лучи этого цвета, вышедшие из схемы, из всех запущенных</source>
        <translation>The rays of this colour that left the scheme, of all launched</translation>
    </message>
    <message>
        <source>Где пересекаются соседние лучи, ближайшие к оси: фокус узкого пучка</source>
        <translation>Where the neighbouring rays nearest the axis cross: the focus of a narrow bundle</translation>
    </message>
    <message>
        <source>Параксиальный фокус по оси от точки выхода центрального луча; больше нуля — дальше по ходу лучей</source>
        <translation>The paraxial focus along the axis from where the central ray left; above zero is further downstream</translation>
    </message>
    <message>
        <source>Насколько дальше по оси, чем параксиальные, пересекаются крайние соседние лучи; меньше нуля — ближе</source>
        <translation>How much further along the axis than the paraxial ones the outermost neighbouring rays cross; below zero is nearer</translation>
    </message>
    <message>
        <source>Где самые крайние лучи пересекают ось, считая от параксиального фокуса</source>
        <translation>Where the outermost rays cross the axis, counted from the paraxial focus</translation>
    </message>
    <message>
        <source>Для параллельного пучка: где продолжения входящих и выходящих лучей встречаются, по оси от точки выхода центрального луча</source>
        <translation>For a parallel bundle: where the entering and the leaving rays extended meet, along the axis from where the central ray left</translation>
    </message>
    <message>
        <source>Для параллельного пучка: от главной плоскости до параксиального фокуса</source>
        <translation>For a parallel bundle: from the principal plane to the paraxial focus</translation>
    </message>
    <message>
        <source>Разность положений по оси параксиальных фокусов крайних цветов пучка</source>
        <translation>The difference along the axis between the paraxial foci of the bundle&apos;s outermost colours</translation>
    </message>
    <message>
        <source>Расстояния — по оси от точки выхода центрального луча</source>
        <translation>Distances: along the axis from where the central ray left</translation>
    </message>
    <message>
        <source>Ось — центральный луч пучка после последнего элемента; расстояние больше нуля — дальше по ходу лучей</source>
        <translation>The axis is the bundle&apos;s central ray behind the last element; a distance above zero is further downstream</translation>
    </message>
    <message>
        <source>Источник, элемент %1</source>
        <translation>Source, element %1</translation>
    </message>
</context>
<context>
    <name>HelpMenu</name>
    <message>
        <source>ru</source>
        <extracomment>The folder of the manual in this language (ru, en).</extracomment>
        <translation>en</translation>
    </message>
    <message>
        <source>Руководство</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Руководство не найдено: оно ставится вместе с программой в %1/manual.</source>
        <translation>The manual is not found: it is installed with the program in %1/manual.</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Lumo %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Оптическая скамья для уроков геометрической оптики.&lt;/p&gt;&lt;p&gt;Lumo — свободная программа: её можно распространять и изменять на условиях GNU General Public License версии 3 или (по вашему выбору) любой более поздней версии. Она распространяется без каких-либо гарантий.&lt;/p&gt;&lt;p&gt;Qt %2 (программа собрана с Qt %3).&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Lumo %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;An optical bench for teaching geometric optics.&lt;/p&gt;&lt;p&gt;Lumo is free software: you can redistribute it and/or modify it under the terms of the GNU General Public License, version 3 or (at your option) any later version. It comes without any warranty.&lt;/p&gt;&lt;p&gt;Qt %2 (the program was built with Qt %3).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>IdealMirrorForm</name>
    <message>
        <source>Параметры идеального зеркала</source>
        <translation>Ideal mirror parameters</translation>
    </message>
    <message>
        <source>Фокусное расстояние</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>Диаметр</source>
        <translation>Diameter</translation>
    </message>
</context>
<context>
    <name>ImageDock</name>
    <message>
        <source>Изображение</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Правило знаков</source>
        <translation>Sign convention</translation>
    </message>
    <message>
        <source>школьное: 1/F = 1/d + 1/f</source>
        <translation>school: 1/F = 1/d + 1/f</translation>
    </message>
    <message>
        <source>декартово: 1/s′ − 1/s = 1/f′</source>
        <translation>Cartesian: 1/s′ − 1/s = 1/f′</translation>
    </message>
    <message>
        <source>Величина</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>По формуле</source>
        <translation>By the formula</translation>
    </message>
    <message>
        <source>В схеме нет предмета</source>
        <translation>The scheme has no object</translation>
    </message>
    <message>
        <source>Предмет, элемент %1</source>
        <translation>Object, element %1</translation>
    </message>
    <message>
        <source>на оси предмета нет оптики</source>
        <translation>no optics on the object&apos;s axis</translation>
    </message>
    <message>
        <source>Фокусное расстояние</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>лучи выходят параллельно: изображения нет</source>
        <translation>the rays leave parallel: no image</translation>
    </message>
    <message>
        <source>Расстояние до предмета d</source>
        <translation>Object distance d</translation>
    </message>
    <message>
        <source>Расстояние до предмета s</source>
        <translation>Object distance s</translation>
    </message>
    <message>
        <source>Расстояние до изображения f</source>
        <translation>Image distance f</translation>
    </message>
    <message>
        <source>Расстояние до изображения s′</source>
        <translation>Image distance s′</translation>
    </message>
    <message>
        <source>Увеличение</source>
        <translation>Magnification</translation>
    </message>
    <message>
        <source>действительное</source>
        <translation>real</translation>
    </message>
    <message>
        <source>мнимое</source>
        <translation>virtual</translation>
    </message>
    <message>
        <source>Положение</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>прямое</source>
        <translation>upright</translation>
    </message>
    <message>
        <source>перевёрнутое</source>
        <translation>inverted</translation>
    </message>
</context>
<context>
    <name>LensForm</name>
    <message>
        <source>Параметры Линзы</source>
        <translation>Lens parameters</translation>
    </message>
    <message>
        <source>Радиусы кривизны</source>
        <translation>Radii of curvature</translation>
    </message>
    <message>
        <source>Поверхность 1</source>
        <translation>Surface 1</translation>
    </message>
    <message>
        <source>Поверхность 2</source>
        <translation>Surface 2</translation>
    </message>
    <message>
        <source>Тип поверхности </source>
        <translation>Surface type </translation>
    </message>
    <message>
        <source>Тип Стекла</source>
        <translation>Glass type</translation>
    </message>
    <message>
        <source>Промежуток</source>
        <translation>Separation</translation>
    </message>
    <message>
        <source>Световой диаметр</source>
        <translation>Clear diameter</translation>
    </message>
</context>
<context>
    <name>LumoDialogs</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>радиус не может быть равен 0</source>
        <translation>the radius cannot be 0</translation>
    </message>
    <message>
        <source>Ок</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Редактировать</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>точка %1 совпадает с точкой %2</source>
        <translation>point %1 coincides with point %2</translation>
    </message>
    <message>
        <source>Четырёхугольник не выпуклый.</source>
        <translation>The quadrilateral is not convex.</translation>
    </message>
    <message>
        <source>Стороны четырёхугольника пересекаются.</source>
        <translation>The sides of the quadrilateral cross.</translation>
    </message>
    <message>
        <source>Сохранить параметры</source>
        <translation>Save parameters</translation>
    </message>
    <message>
        <source>введите целое число от 0 до 65535</source>
        <translation>enter a whole number from 0 to 65535</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>световой диаметр должен быть больше 0</source>
        <translation>the clear diameter must be greater than 0</translation>
    </message>
    <message>
        <source>угловое поле должно быть больше 0</source>
        <translation>the angular field must be greater than 0</translation>
    </message>
    <message>
        <source>длина должна быть больше 0</source>
        <translation>the length must be greater than 0</translation>
    </message>
    <message>
        <source>Тип %1</source>
        <translation>Type %1</translation>
    </message>
    <message>
        <source>Многоугольник не выпуклый.</source>
        <translation>The polygon is not convex.</translation>
    </message>
    <message>
        <source>Стороны многоугольника пересекаются.</source>
        <translation>The sides of the polygon cross.</translation>
    </message>
    <message>
        <source>число лучей должно быть от 1 до %1</source>
        <translation>the number of rays must be from 1 to %1</translation>
    </message>
    <message>
        <source>ширина пучка должна быть больше 0</source>
        <translation>the beam width must be greater than 0</translation>
    </message>
    <message>
        <source>угловой диапазон должен быть больше 0 и не больше 360</source>
        <translation>the angular range must be greater than 0 and at most 360</translation>
    </message>
    <message>
        <source>радиус должен быть больше 0</source>
        <translation>the radius must be above 0</translation>
    </message>
    <message>
        <source>радиус слишком велик</source>
        <translation>the radius is too large</translation>
    </message>
    <message>
        <source>хорда не оставляет стекла: расстояние должно быть больше минус радиуса</source>
        <translation>the chord leaves no glass: the distance must be above minus the radius</translation>
    </message>
    <message>
        <source>высота предмета должна быть больше 0</source>
        <translation>the height of the object must be greater than 0</translation>
    </message>
    <message>
        <source>число точек должно быть от 2 до %1</source>
        <translation>the number of points must be from 2 to %1</translation>
    </message>
    <message>
        <source>число лучей из точки должно быть от 1 до %1</source>
        <translation>the number of rays from a point must be from 1 to %1</translation>
    </message>
    <message>
        <source>ширина отверстия должна быть больше 0 и меньше длины</source>
        <translation>the opening must be wider than 0 and narrower than the length</translation>
    </message>
    <message>
        <source>Лучи по обе стороны от центрального и он сам, в каждом отмеченном цвете</source>
        <translation>The rays on either side of the central one and the central one, in every colour ticked</translation>
    </message>
    <message>
        <source>Поверхности линзы пересекаются.</source>
        <translation>The lens&apos;s surfaces cross.</translation>
    </message>
    <message>
        <source>Диаметр больше диаметра сферы.</source>
        <translation>The diameter is larger than the sphere&apos;s diameter.</translation>
    </message>
    <message>
        <source>фокусное расстояние не может быть равно 0</source>
        <translation>the focal length cannot be 0</translation>
    </message>
    <message>
        <source>диаметр должен быть больше 0</source>
        <translation>the diameter must be greater than 0</translation>
    </message>
    <message>
        <source>Источники света</source>
        <translation>Light sources</translation>
    </message>
    <message>
        <source>Другие элементы</source>
        <translation>Other elements</translation>
    </message>
</context>
<context>
    <name>LumoTrace</name>
    <message>
        <source>ФАЙЛ.RAY</source>
        <translation>FILE.RAY</translation>
    </message>
    <message>
        <source>Параметры пучка из файла лучей (поверх начальных значений; параметры ниже меняют их дальше).</source>
        <translation>The bundle&apos;s parameters from a ray file (over the start values; the options below change them further).</translation>
    </message>
    <message>
        <source>Начало центрального луча по x.</source>
        <translation>The central ray&apos;s start, x.</translation>
    </message>
    <message>
        <source>Начало центрального луча по y.</source>
        <translation>The central ray&apos;s start, y.</translation>
    </message>
    <message>
        <source>ГРАДУСЫ</source>
        <translation>DEGREES</translation>
    </message>
    <message>
        <source>Направление центрального луча.</source>
        <translation>The central ray&apos;s direction.</translation>
    </message>
    <message>
        <source>Число лучей, 0 до 65535 (N div 2 лучей по каждую сторону).</source>
        <translation>The number of rays, 0 to 65535 (N div 2 rays on each side).</translation>
    </message>
    <message>
        <source>Шаг от луча к лучу по x.</source>
        <translation>The step from ray to ray in x.</translation>
    </message>
    <message>
        <source>Шаг от луча к лучу по y.</source>
        <translation>The step from ray to ray in y.</translation>
    </message>
    <message>
        <source>Шаг направления от луча к лучу.</source>
        <translation>The step of the direction from ray to ray.</translation>
    </message>
    <message>
        <source>Включённые цвета (1 красный ... 7 фиолетовый; пусто: ни одного).</source>
        <translation>The colours switched on (1 red ... 7 violet; empty: none).</translation>
    </message>
    <message>
        <source>ФАЙЛ</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Пути лучей в JSON. Без --png и --svg JSON идёт на стандартный вывод и без этого параметра.</source>
        <translation>The rays&apos; paths as JSON. Without --png and --svg the JSON goes to the standard output without this option too.</translation>
    </message>
    <message>
        <source>Картина окна после &quot;Запуск луча&quot; в PNG.</source>
        <translation>The window&apos;s picture after &quot;Launch rays&quot; as PNG.</translation>
    </message>
    <message>
        <source>Та же картина в SVG.</source>
        <translation>The same picture as SVG.</translation>
    </message>
    <message>
        <source>ШxВ</source>
        <translation>WxH</translation>
    </message>
    <message>
        <source>Размер картины в точках, по умолчанию 1280x800; каждая сторона от 1 до 16384, всего не больше 100000000 точек.</source>
        <translation>The picture&apos;s size in pixels, 1280x800 by default; each side 1 to 16384, at most 100000000 pixels in all.</translation>
    </message>
    <message>
        <source>Вместо путей лучей фокус пучка за последним элементом, JSON по цветам из лучей, вышедших из схемы (ось axis - центральный луч, along - расстояние вдоль неё): paraxial - пересечение соседних лучей у оси, outer - крайних соседних, marginal - крайних лучей с осью; spherical_aberration и marginal_aberration - их разность с paraxial; crossings - все пересечения соседних лучей; для параллельного пучка principal_plane и focal_length; chromatic - фокусы цветов и разность крайних; null, где величины нет, status - почему.</source>
        <translation>Instead of the paths, where the bundle focuses behind the last element, JSON by colour from the rays that left the scheme (the axis is the central ray, along the distance along it): paraxial - where neighbouring rays near the axis cross, outer - the outermost neighbours, marginal - the outermost rays with the axis; spherical_aberration and marginal_aberration - their difference from paraxial; crossings - every crossing of neighbouring rays; for a parallel bundle principal_plane and focal_length; chromatic - the colours&apos; foci and the difference of the outermost; null where a quantity does not exist, status - why.</translation>
    </message>
    <message>
        <source>В JSON и точки встречи каждого луча с поверхностями: событие, номер элемента и поверхности, углы падения и выхода к нормали в градусах, показатели преломления.</source>
        <translation>The JSON also carries where each ray met the surfaces: the event, the element&apos;s and the surface&apos;s number, the angles of incidence and of leaving to the normal in degrees, the refractive indices.</translation>
    </message>
    <message>
        <source>Число потоков трассировки, 1 до 1024 (по умолчанию все ядра); результат от него не зависит.</source>
        <translation>The number of tracing threads, 1 to 1024 (every core by default); the result does not depend on it.</translation>
    </message>
    <message>
        <source>Показать эту справку и выйти.</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>Показать версию программы и выйти.</source>
        <translation>Show the program&apos;s version and exit.</translation>
    </message>
    <message>
        <source>Проводит пучок лучей через схему, как команда &quot;Запуск луча&quot;, и пишет пути лучей в JSON или картину окна в PNG или SVG. Пучок: начальные значения, затем файл лучей, затем параметры. Вместо ФАЙЛ можно дать &quot;-&quot;, стандартный вывод, но лишь одному результату.</source>
        <translation>Traces a bundle of rays through a scheme as the command &quot;Launch rays&quot; does, and writes the rays&apos; paths as JSON or the window&apos;s picture as PNG or SVG. The bundle: the start values, then the ray file, then the options. &quot;-&quot; instead of a FILE is the standard output, for one result only.</translation>
    </message>
    <message>
        <source>схема</source>
        <translation>scene</translation>
    </message>
    <message>
        <source>Файл схемы (*.lum).</source>
        <translation>The scene file (*.lum).</translation>
    </message>
    <message>
        <source>СХЕМА.lum</source>
        <translation>SCENE.lum</translation>
    </message>
    <message>
        <source>неизвестный параметр </source>
        <translation>unknown option </translation>
    </message>
    <message>
        <source>нет значения у параметра </source>
        <translation>no value for the option </translation>
    </message>
    <message>
        <source>недопустимое значение параметра </source>
        <translation>invalid value of the option </translation>
    </message>
    <message>
        <source>лишний аргумент </source>
        <translation>one argument too many: </translation>
    </message>
    <message>
        <source>не указан файл схемы</source>
        <translation>no scene file given</translation>
    </message>
    <message>
        <source>
Коды завершения:
  0  всё записано
  1  файл не читается или не записывается
  2  неверная командная строка, или схема - не файл схемы
  3  нарушена согласованность данных самой программы
</source>
        <translation>
Exit codes:
  0  everything was written
  1  a file cannot be read or written
  2  a bad command line, or the scene is no scene file
  3  the program&apos;s own data are inconsistent
</translation>
    </message>
    <message>
        <source>стандартный вывод назван и для </source>
        <translation>the standard output is named for </translation>
    </message>
    <message>
        <source>, и для </source>
        <translation> and for </translation>
    </message>
    <message>
        <source>: в один поток пишется один результат</source>
        <translation>: one stream takes one result</translation>
    </message>
    <message>
        <source> называет тот же файл, что и </source>
        <translation> names the same file as </translation>
    </message>
    <message>
        <source>, строка </source>
        <translation>, line </translation>
    </message>
    <message>
        <source>Справка: lumo-trace --help
</source>
        <translation>Help: lumo-trace --help
</translation>
    </message>
    <message>
        <source>Ошибка при Работе с  файлом </source>
        <translation>Error working with the file </translation>
    </message>
    <message>
        <source>: не файл схемы (нет строки подписи, не прочитано ни одного элемента)</source>
        <translation>: no scene file (no signature line, no element read)</translation>
    </message>
    <message>
        <source>Вместо путей лучей изображение каждого предмета схемы, JSON: object - номер предмета, object_distance и image_distance - расстояния предмета и изображения от главных плоскостей, focal_length - фокусное расстояние, magnification - увеличение, real - действительное, upright - прямое, tip - конец стрелки изображения, predicted - что дают по тем же расстоянию и фокусу формулы линзы; status - image, parallel (лучи выходят параллельно) или no_optics.</source>
        <translation>Instead of the ray paths, the image of each object of the scheme as JSON: object - the object&apos;s number, object_distance and image_distance - the distances of the object and of the image from the principal planes, focal_length - the focal length, magnification, real - a real image, upright - an upright one, tip - the tip of the image arrow, predicted - what the lens formulas give for the same distance and focal length; status - image, parallel (the rays leave parallel) or no_optics.</translation>
    </message>
    <message>
        <source>ПРАВИЛО</source>
        <translation>RULE</translation>
    </message>
    <message>
        <source>Правило знаков для --image: school (1/F = 1/d + 1/f, по умолчанию) или cartesian (1/s&apos; - 1/s = 1/f&apos;).</source>
        <translation>The sign convention of --image: school (1/F = 1/d + 1/f, the default) or cartesian (1/s&apos; - 1/s = 1/f&apos;).</translation>
    </message>
    <message>
        <source>--focus не сочетается с --image</source>
        <translation>--focus does not go with --image</translation>
    </message>
    <message>
        <source>Вместо путей лучей то, что поймали экраны схемы, JSON: component - номер элемента экрана, count - число попавших лучей, centroid - центр пятна и rms - его среднеквадратичный размер вдоль экрана от его середины (null без лучей), hits - место и цвет каждого луча.</source>
        <translation>Instead of the paths, what the scheme&apos;s screens caught, as JSON: component - the screen&apos;s index among the components, count - the number of rays that landed, centroid - the spot&apos;s centre and rms - its RMS size along the screen from its middle (null without rays), hits - the place and colour of every ray.</translation>
    </message>
    <message>
        <source>Только число лучей, отрезков и время трассировки, JSON на стандартный вывод; не сочетается с --focus, --image, --screen, --json, --png и --svg.</source>
        <translation>Only the number of rays and segments and the time of the tracing, JSON on standard output; not with --focus, --image, --screen, --json, --png or --svg.</translation>
    </message>
    <message>
        <source>--screen не сочетается с --focus и --image</source>
        <translation>--screen does not go with --focus or --image</translation>
    </message>
    <message>
        <source>--stats не сочетается с --focus, --image, --screen, --json, --png и --svg</source>
        <translation>--stats does not go with --focus, --image, --screen, --json, --png and --svg</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;Система</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>Новая схема</source>
        <translation>New scheme</translation>
    </message>
    <message>
        <source>Записать файл</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Считать файл</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Лучи</source>
        <translation>Rays</translation>
    </message>
    <message>
        <source>Запустить луч</source>
        <translation>Launch rays</translation>
    </message>
    <message>
        <source>Параметры луча</source>
        <translation>Ray parameters</translation>
    </message>
    <message>
        <source>Прочитать луч</source>
        <translation>Open ray file</translation>
    </message>
    <message>
        <source>Записать луч</source>
        <translation>Save ray file</translation>
    </message>
    <message>
        <source>Элементы</source>
        <translation>Elements</translation>
    </message>
    <message>
        <source>Создание</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Перерисовка</source>
        <translation>Redraw</translation>
    </message>
    <message>
        <source>Запуск луча</source>
        <translation>Launch rays</translation>
    </message>
</context>
<context>
    <name>MessageBoxes</name>
    <message>
        <source>Внимание !</source>
        <translation>Warning!</translation>
    </message>
</context>
<context>
    <name>ObjectForm</name>
    <message>
        <source>Предмет</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>Высота</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Число точек</source>
        <translation>Number of points</translation>
    </message>
    <message>
        <source>Лучей из точки</source>
        <translation>Rays from a point</translation>
    </message>
    <message>
        <source>Цвета лучей</source>
        <translation>Ray colours</translation>
    </message>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Оранжевый</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Жёлтый</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Зелёный</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Голубой</source>
        <translation>Light blue</translation>
    </message>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Фиолетовый</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Белый: все цвета</source>
        <translation>White: all colours</translation>
    </message>
</context>
<context>
    <name>PlateForm</name>
    <message>
        <source>Четырёхугольник</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Точка и тип линии 1</source>
        <translation>Point and line type 1</translation>
    </message>
    <message>
        <source>X1</source>
        <translation>X1</translation>
    </message>
    <message>
        <source>Y1</source>
        <translation>Y1</translation>
    </message>
    <message>
        <source>Тип 1,2,3</source>
        <translation>Type 1,2,3</translation>
    </message>
    <message>
        <source>Точка и тип линии 2</source>
        <translation>Point and line type 2</translation>
    </message>
    <message>
        <source>X2</source>
        <translation>X2</translation>
    </message>
    <message>
        <source>Y2</source>
        <translation>Y2</translation>
    </message>
    <message>
        <source>Точка и тип линии 3</source>
        <translation>Point and line type 3</translation>
    </message>
    <message>
        <source>X3</source>
        <translation>X3</translation>
    </message>
    <message>
        <source>Y3</source>
        <translation>Y3</translation>
    </message>
    <message>
        <source>Точка и тип линии 4</source>
        <translation>Point and line type 4</translation>
    </message>
    <message>
        <source>X4</source>
        <translation>X4</translation>
    </message>
    <message>
        <source>Y4</source>
        <translation>Y4</translation>
    </message>
    <message>
        <source>Тип стекла 1,2,3</source>
        <translation>Glass type 1,2,3</translation>
    </message>
</context>
<context>
    <name>PointSourceForm</name>
    <message>
        <source>Точечный источник</source>
        <translation>Point source</translation>
    </message>
    <message>
        <source>Угловой диапазон</source>
        <translation>Angular range</translation>
    </message>
    <message>
        <source>Число лучей</source>
        <translation>Number of rays</translation>
    </message>
    <message>
        <source>Цвета лучей</source>
        <translation>Ray colours</translation>
    </message>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Оранжевый</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Жёлтый</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Зелёный</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Голубой</source>
        <translation>Light blue</translation>
    </message>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Фиолетовый</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Белый: все цвета</source>
        <translation>White: all colours</translation>
    </message>
</context>
<context>
    <name>PolygonForm</name>
    <message>
        <source>Многоугольник</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>Точка</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Тип линии 1,2,3</source>
        <translation>Line type 1,2,3</translation>
    </message>
    <message>
        <source>Добавить точку</source>
        <translation>Add a point</translation>
    </message>
    <message>
        <source>Удалить последнюю точку</source>
        <translation>Remove the last point</translation>
    </message>
    <message>
        <source>Тип стекла</source>
        <translation>Glass type</translation>
    </message>
</context>
<context>
    <name>RayBundleForm</name>
    <message>
        <source>Параметры запускаемого пучка лучей</source>
        <translation>Parameters of the bundle to launch</translation>
    </message>
    <message>
        <source>Параметры центрального луча</source>
        <translation>Central ray</translation>
    </message>
    <message>
        <source>Координата X</source>
        <translation>Coordinate X</translation>
    </message>
    <message>
        <source>Координата Y</source>
        <translation>Coordinate Y</translation>
    </message>
    <message>
        <source>Угол Поворота</source>
        <translation>Rotation angle</translation>
    </message>
    <message>
        <source>Параметры пучка лучей</source>
        <translation>Bundle of rays</translation>
    </message>
    <message>
        <source>Количество лучей</source>
        <translation>Number of rays</translation>
    </message>
    <message>
        <source>Угол между соседними лучами</source>
        <translation>Angle between neighbouring rays</translation>
    </message>
    <message>
        <source>Шаг по оси X</source>
        <translation>Step along X</translation>
    </message>
    <message>
        <source>Шаг по оси Y</source>
        <translation>Step along Y</translation>
    </message>
    <message>
        <source>Задержка между лучами </source>
        <translation>Delay between rays </translation>
    </message>
    <message>
        <source>Цвета лучей</source>
        <translation>Ray colours</translation>
    </message>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Оранжевый</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Жёлтый</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Зелёный</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Голубой</source>
        <translation>Light blue</translation>
    </message>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Фиолетовый</source>
        <translation>Violet</translation>
    </message>
</context>
<context>
    <name>RayInspectorDock</name>
    <message>
        <source>Щёлкните по лучу на холсте</source>
        <translation>Click a ray on the canvas</translation>
    </message>
    <message>
        <source>преломление</source>
        <translation>refraction</translation>
    </message>
    <message>
        <source>отражение</source>
        <translation>reflection</translation>
    </message>
    <message>
        <source>полное внутреннее отражение</source>
        <translation>total internal reflection</translation>
    </message>
    <message>
        <source>поглощение</source>
        <translation>absorption</translation>
    </message>
    <message>
        <source>сфера № </source>
        <translation>sphere #</translation>
    </message>
    <message>
        <source>грань № </source>
        <translation>side #</translation>
    </message>
    <message>
        <source>Элемент № %1</source>
        <translation>Element #%1</translation>
    </message>
    <message>
        <source>Инспектор луча</source>
        <translation>Ray inspector</translation>
    </message>
    <message>
        <source>Элемент</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>Поверхность</source>
        <translation>Surface</translation>
    </message>
    <message>
        <source>Событие</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Угол падения, °</source>
        <translation>Angle of incidence, °</translation>
    </message>
    <message>
        <source>Угол выхода, °</source>
        <translation>Angle of exit, °</translation>
    </message>
    <message>
        <source>Предельный угол, °</source>
        <translation>Critical angle, °</translation>
    </message>
    <message>
        <source>Луч %1, %2: точек на пути — %3</source>
        <translation>Ray %1, %2: points on the path — %3</translation>
    </message>
    <message>
        <source>№ </source>
        <translation>#</translation>
    </message>
    <message>
        <source>№</source>
        <translation>#</translation>
    </message>
</context>
<context>
    <name>RaySourceForm</name>
    <message>
        <source>Луч</source>
        <translation>Ray</translation>
    </message>
    <message>
        <source>Цвета лучей</source>
        <translation>Ray colours</translation>
    </message>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Оранжевый</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Жёлтый</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Зелёный</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Голубой</source>
        <translation>Light blue</translation>
    </message>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Фиолетовый</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Белый: все цвета</source>
        <translation>White: all colours</translation>
    </message>
</context>
<context>
    <name>RoundForm</name>
    <message>
        <source>Круг</source>
        <translation>Round glass</translation>
    </message>
    <message>
        <source>Хорда на расстоянии 0 от центра — полукруг, на расстоянии радиуса и больше — целый круг.</source>
        <translation>A chord at distance 0 from the centre makes a half disc; at the radius or farther, the whole disc.</translation>
    </message>
    <message>
        <source>Радиус</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Расстояние от центра до хорды</source>
        <translation>Distance from the centre to the chord</translation>
    </message>
    <message>
        <source>Тип дуги 1,2,3</source>
        <translation>Arc type 1,2,3</translation>
    </message>
    <message>
        <source>Тип плоской грани 1,2,3</source>
        <translation>Flat face type 1,2,3</translation>
    </message>
    <message>
        <source>Тип стекла</source>
        <translation>Glass type</translation>
    </message>
</context>
<context>
    <name>RulerTool</name>
    <message>
        <source>Длина: </source>
        <translation>Length: </translation>
    </message>
    <message>
        <source>   Направление: </source>
        <translation>   Direction: </translation>
    </message>
    <message>
        <source>   Угол: </source>
        <translation>   Angle: </translation>
    </message>
</context>
<context>
    <name>ScreenDock</name>
    <message>
        <source>Экран</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>Запустите пучок лучей</source>
        <translation>Launch a bundle of rays</translation>
    </message>
    <message>
        <source>В схеме нет экрана</source>
        <translation>The scheme has no screen</translation>
    </message>
    <message>
        <source>Лучей</source>
        <translation>Rays</translation>
    </message>
    <message>
        <source>Центр пятна</source>
        <translation>Spot centre</translation>
    </message>
    <message>
        <source>Размер пятна (СКО)</source>
        <translation>Spot size (RMS)</translation>
    </message>
</context>
<context>
    <name>ScreenForm</name>
    <message>
        <source>Экран</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>Длина</source>
        <translation>Length</translation>
    </message>
</context>
<context>
    <name>SferMirrorForm</name>
    <message>
        <source>Плоско параллельная пластинка</source>
        <translation>Spherical mirror</translation>
    </message>
    <message>
        <source>Радиус</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Угловое поле</source>
        <translation>Angular field</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Протяните мышь — запуск лучей; правая кнопка — выбор компонента</source>
        <translation>Drag the mouse — launch rays; right button — choose a component</translation>
    </message>
    <message>
        <source>%1: протяните — перемещение, щелчок — параметры элемента; правая кнопка — выбор компонента</source>
        <translation>%1: drag — move, click — element parameters; right button — choose a component</translation>
    </message>
    <message>
        <source>%1: перемещение; правая кнопка — поворот на 15°</source>
        <translation>%1: moving; right button — turn by 15°</translation>
    </message>
    <message>
        <source>Протяните мышь — направление пучка</source>
        <translation>Drag the mouse — direction of the bundle</translation>
    </message>
    <message>
        <source>Отпустите кнопку — запуск лучей в этом направлении</source>
        <translation>Release the button — launch rays in this direction</translation>
    </message>
    <message>
        <source>Трассировка: %1 из %2 — Esc: остановить</source>
        <translation>Tracing: %1 of %2 — Esc: stop</translation>
    </message>
    <message>
        <source>; закрытие окна — по окончании трассировки</source>
        <translation>; the window closes when the trace ends</translation>
    </message>
</context>
<context>
    <name>StopForm</name>
    <message>
        <source>Преграда</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Длина</source>
        <translation>Length</translation>
    </message>
</context>
<context>
    <name>TFieldDialog</name>
    <message>
        <source>Внимание !</source>
        <translation>Warning!</translation>
    </message>
    <message>
        <source>Поле %1: %2.</source>
        <translation>Field %1: %2.</translation>
    </message>
    <message>
        <source>введите число</source>
        <translation>enter a number</translation>
    </message>
    <message>
        <source>введите номер стекла от 1 до %1</source>
        <translation>enter a glass number from 1 to %1</translation>
    </message>
    <message>
        <source>введите тип 1, 2 или 3</source>
        <translation>enter type 1, 2 or 3</translation>
    </message>
</context>
<context>
    <name>TWin</name>
    <message>
        <source>создание элемента</source>
        <translation>create element</translation>
    </message>
    <message>
        <source>изменение параметров элемента</source>
        <translation>edit element parameters</translation>
    </message>
    <message>
        <source>изменение положения элемента</source>
        <translation>change element position</translation>
    </message>
    <message>
        <source>удаление элемента</source>
        <translation>delete element</translation>
    </message>
    <message>
        <source>Внимание !</source>
        <translation>Warning!</translation>
    </message>
    <message>
        <source>Вы хотите уничтожить элемент !  Вы уверены ?</source>
        <translation>You are about to destroy the element! Are you sure?</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Файл не записан .Записать ? </source>
        <translation>The file is not saved. Save it?</translation>
    </message>
    <message>
        <source>Файл %1 не записан . Записать ?</source>
        <translation>File %1 is not saved. Save it?</translation>
    </message>
    <message>
        <source>Ошибка при открытии файла</source>
        <translation>Error opening the file</translation>
    </message>
    <message>
        <source>Ошибка при Записи в файл</source>
        <translation>Error writing to the file</translation>
    </message>
    <message>
        <source>Фокус пучка</source>
        <translation>Bundle focus</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source> Компьютерное моделирование оптических процессов</source>
        <translation> Computer modelling of optical processes</translation>
    </message>
    <message>
        <source>перемещение элемента</source>
        <translation>move element</translation>
    </message>
    <message>
        <source>изменение параметров пучка</source>
        <translation>change bundle parameters</translation>
    </message>
    <message>
        <source>Список элементов</source>
        <translation>Element list</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>не удаётся начать печать</source>
        <translation>printing cannot start</translation>
    </message>
    <message>
        <source>не удаётся напечатать рисунок</source>
        <translation>the picture cannot be printed</translation>
    </message>
    <message>
        <source>Сохранить рисунок…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Рисунок не записан: %1</source>
        <translation>Picture not saved: %1</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Рисунок не напечатан: %1</source>
        <translation>Picture not printed: %1</translation>
    </message>
    <message>
        <source>Ошибка при Работе с  файлом %1</source>
        <translation>Error working with file %1</translation>
    </message>
    <message>
        <source>чтение файла лучей</source>
        <translation>read ray file</translation>
    </message>
    <message>
        <source>Инспектор луча</source>
        <translation>Ray inspector</translation>
    </message>
    <message>
        <source>Нормали и углы</source>
        <translation>Normals and angles</translation>
    </message>
    <message>
        <source>Линейка: протяните мышь — длина и направление; от начала отрезка — угол между двумя</source>
        <translation>Ruler: drag the mouse — length and direction; from the start of the segment — the angle between the two</translation>
    </message>
    <message>
        <source>Линейка</source>
        <translation>Ruler</translation>
    </message>
    <message>
        <source>Линейка: %1</source>
        <translation>Ruler: %1</translation>
    </message>
    <message>
        <source>Увеличить</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Уменьшить</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Масштаб 1:1</source>
        <translation>Scale 1:1</translation>
    </message>
    <message>
        <source>Показать всё</source>
        <translation>Show all</translation>
    </message>
    <message>
        <source>Сетка</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Трассировать при перемещении</source>
        <translation>Trace while moving</translation>
    </message>
    <message>
        <source>Записать</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Недавние файлы</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Удалить элемент</source>
        <translation>Delete element</translation>
    </message>
    <message>
        <source>Изображение</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Продолжения лучей</source>
        <translation>Ray extensions</translation>
    </message>
    <message>
        <source>Толщина лучей</source>
        <translation>Ray width</translation>
    </message>
    <message>
        <source>1 пиксель</source>
        <translation>1 pixel</translation>
    </message>
    <message>
        <source>2 пикселя</source>
        <translation>2 pixels</translation>
    </message>
    <message>
        <source>3 пикселя</source>
        <translation>3 pixels</translation>
    </message>
    <message>
        <source>4 пикселя</source>
        <translation>4 pixels</translation>
    </message>
    <message>
        <source>Лучи до края</source>
        <translation>Rays to the edge</translation>
    </message>
    <message>
        <source>Спектральные цвета</source>
        <translation>Spectral colours</translation>
    </message>
    <message>
        <source>Экран</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>Построение изображения</source>
        <translation>Image construction</translation>
    </message>
</context>
<context>
    <name>ThinLensForm</name>
    <message>
        <source>Параметры тонкой линзы</source>
        <translation>Thin lens parameters</translation>
    </message>
    <message>
        <source>Фокусное расстояние</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>Диаметр</source>
        <translation>Diameter</translation>
    </message>
</context>
<context>
    <name>ViewGrid</name>
    <message>
        <source>Шаг сетки: </source>
        <translation>Grid step: </translation>
    </message>
</context>
</TS>

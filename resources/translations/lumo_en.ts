<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
    <name>SferMirrorForm</name>
    <message>
        <source>Плоско параллельная пластинка</source>
        <translation>Plane-parallel plate</translation>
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
</context>
<context>
    <name>ViewGrid</name>
    <message>
        <source>Шаг сетки: </source>
        <translation>Grid step: </translation>
    </message>
</context>
</TS>

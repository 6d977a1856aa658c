// SPDX-License-Identifier: GPL-3.0-or-later
#include "examples.h"

#include <initializer_list>
#include <memory>

#include "foundation/geometry.h"
#include "persistence/ray_file.h"
#include "persistence/text_file.h"
#include "scene/aperture.h"
#include "scene/flat_mirror.h"
#include "scene/ideal_elements.h"
#include "scene/lens.h"
#include "scene/object_source.h"
#include "scene/plate.h"
#include "scene/polygon.h"
#include "scene/ray_sources.h"
#include "scene/round_glass.h"
#include "scene/scene_root.h"
#include "scene/screen.h"

namespace {

struct BundleShape {
    std::uint16_t count;
    HReal x, y, angle;
    HReal stepX = 0, stepY = 0, stepAngle = 0;
};

PRayParm Bundle(const BundleShape& s, std::initializer_list<int> colors) {
    PRayParm p;
    p.KolvoRays = s.count;
    p.XBegRay = s.x;
    p.YBegRay = s.y;
    p.AlRay = s.angle;
    p.StepX = s.stepX;
    p.StepY = s.stepY;
    p.StepAl = s.stepAngle;
    for (int c : colors) p.ColMas[c] = 1;
    return p;
}

PLensBuf Lens(HReal rad1, HReal rad2, HReal thickness, HReal aperture, PIndOfRef glass) {
    return PLensBuf{rad1, rad2, thickness, aperture, glass, type_Refraction, type_Refraction};
}

void Add(TLumoApp& root, std::unique_ptr<TGroup> component) { root.Insert(std::move(component)); }

// A biconvex lens of glass 2 (n = 1.50 for red), radii 250, 60 thick: focal length 260, the
// focus 239 behind the rear vertex. Nine parallel rays 25 apart: the outer ones cross the
// axis a little before the focus (spherical aberration).
void LensFocus(TLumoApp& root) {
    Add(root, std::make_unique<TLens>(&root, Lens(250, -250, 60, 220, 2), PCoord{400, 400, 0}));
}

// A 60-degree prism of glass 3 (n from 1.55 for red to 1.72 for violet), its apex cut flat,
// with one ray of all seven colours near the least deviation: violet is bent most.
void PrismSpectrum(TLumoApp& root) {
    const P4Angle prism{-150, 0,    type_Refraction, -23, -220, type_Refraction,
                        23,   -220, type_Refraction, 150, 0,    type_Refraction,
                        3};
    Add(root, std::make_unique<TPlate>(&root, prism, PCoord{560, 500, 0}));
}

// A plate of glass 3, 160 thick, turned 40 degrees: every ray leaves parallel to itself,
// shifted sideways by d·sin(i − r)/cos r (about 47 for red).
void PlateShift(TLumoApp& root) {
    const P4Angle plate{-80, -200, type_Refraction, 80,  -200, type_Refraction,
                        80,  200,  type_Refraction, -80, 200,  type_Refraction,
                        3};
    Add(root, std::make_unique<TPlate>(&root, plate, PCoord{600, 400, 40}));
}

// A concave mirror of radius 400 facing left: parallel rays meet at its focus, 200 in front
// of the vertex.
void MirrorFocus(TLumoApp& root) {
    Add(root, std::make_unique<TSferMirror>(&root, -400, 50, PCoord{1000, 400, 0}));
}

// A Keplerian telescope of two plano-convex lenses of glass 2, each with its curved face
// towards the parallel light (the flat faces are spheres of radius 100000): an objective of
// focal length 359 and an eyepiece of 120 with their focal points together. A parallel beam
// leaves parallel, three times narrower and upside down.
void Telescope(TLumoApp& root) {
    Add(root, std::make_unique<TLens>(&root, Lens(180, -100000, 24, 120, 2), PCoord{120, 400, 0}));
    // Back focal distance of the objective 343.41, front focal distance of the eyepiece 109.27.
    Add(root,
        std::make_unique<TLens>(&root, Lens(100000, -60, 16, 50, 2), PCoord{596.68L, 400, 0}));
}

// A right-angle prism of glass 2 (critical angle 41.8 degrees, below the 45 of its
// hypotenuse): the beam enters a leg square on, is totally reflected by the hypotenuse, and
// leaves through the other leg turned by 90 degrees. One acute corner is bevelled.
void RightAnglePrism(TLumoApp& root) {
    const P4Angle prism{0,  20, type_Refraction, 0, 240, type_Refraction, 240, 240, type_Refraction,
                        20, 20, type_Refraction, 2};
    Add(root, std::make_unique<TPlate>(&root, prism, PCoord{520, 80, 0}));
}

// A periscope: two parallel mirrors silvered on one side, at 45 degrees to the beam, one 400
// below the other. The beam goes down between them and leaves parallel to itself, lowered by
// 400, in the same order (the periscope does not turn the picture over).
void Periscope(TLumoApp& root) {
    Add(root, std::make_unique<TFlatMirror>(&root, PFlatMirror{120, 0}, PCoord{300, 200, -45}));
    Add(root, std::make_unique<TFlatMirror>(&root, PFlatMirror{120, 0}, PCoord{300, 600, 135}));
}

// A pentaprism of glass 2: a pentagonal prism with one right angle between the faces light
// enters and leaves by, and four of 112.5 degrees. The two faces 45 degrees apart are silvered,
// the fifth absorbs. Every ray leaves turned by exactly 90 degrees, whatever its tilt.
void Pentaprism(TLumoApp& root) {
    // Corner by corner from the right angle: the entry face down, the first mirror, the cut,
    // the second mirror, the exit face back along the top.
    PPolygon prism;
    prism.Ind = 2;
    prism.Corners = {{0, 0, type_Refraction},
                     {0, 100, type_Reflection},
                     {122.414038057745L, 150.705554788374L, type_End},
                     {150.705554788374L, 122.414038057745L, type_Reflection},
                     {100, 0, type_Refraction}};
    Add(root, std::make_unique<TPolygon>(&root, prism, PCoord{500, 300, 0}));
}

// A half disc of glass 2, radius 150, its flat face upright on the right: three red rays aimed
// at the centre of the flat face cross the arc square on and meet the flat face at 30, 40 and
// 50 degrees. The critical angle is 41.8 degrees: the first two leave, bent away from the
// normal, the third is totally reflected and leaves through the arc again.
void HalfDiscCriticalAngle(TLumoApp& root) {
    PRoundGlass half;
    half.Rad = 150;
    half.Chord = 0;
    half.ArcType = type_Refraction;
    half.FlatType = type_Refraction;
    half.Ind = 2;
    Add(root, std::make_unique<TRoundGlass>(&root, half, PCoord{600, 400, 0}));
}

// Three rays through one point from a bundle: the central one at `angle` from `distance`
// cos(step) before the point, its neighbours `step` degrees either side, started where their
// lines through the point lie as far from it.
BundleShape ThroughOnePoint(HReal x, HReal y, HReal angle, HReal step, HReal distance) {
    const HReal along = distance * H_Cos(step);
    const HReal dx = distance * (H_Cos(angle - step) - H_Cos(angle + step)) / 2;
    const HReal dy = distance * (H_Sin(angle - step) - H_Sin(angle + step)) / 2;
    return {2, x - along * H_Cos(angle), y - along * H_Sin(angle), angle, dx, dy, step};
}

// The same biconvex lens twice: above in glass 2, whose index runs from 1.50 for red to 1.56
// for violet, below in the real crown N-BK7 (glass 10, 1.514 to 1.530). White light focuses
// colour by colour along the axis; the crown's colours lie about four times closer together.
void CrownAgainstGlass2(TLumoApp& root) {
    Add(root, std::make_unique<TLens>(&root, Lens(250, -250, 40, 180, 2), PCoord{400, 300, 0}));
    Add(root, std::make_unique<TLens>(&root, Lens(250, -250, 40, 180, 10), PCoord{400, 500, 0}));
}

// The objects: an arrow before a biconvex lens of glass 2 (radii 250, 30 thick, F = 260 for
// red, its first vertex at x = 640), or before a concave mirror, with a red ray along its axis.
PObject Arrow(HReal height, int rays = 5) {
    PObject o{height, 3, static_cast<std::int16_t>(rays), {}};
    o.Colors[1] = 1;
    return o;
}

void ObjectLens(TLumoApp& root, HReal objectX) {
    Add(root, std::make_unique<TLens>(&root, Lens(250, -250, 30, 200, 2), PCoord{640, 400, 0}));
    Add(root, std::make_unique<TObjectSource>(&root, Arrow(50), PCoord{objectX, 400, 0}));
}

// Beyond 2F: a real, inverted, smaller image.
void ObjectBeyondTwiceF(TLumoApp& root) { ObjectLens(root, 40); }
// Between F and 2F: real, inverted, larger.
void ObjectBetweenFAndTwiceF(TLumoApp& root) { ObjectLens(root, 250); }
// Inside F: the magnifier's virtual, upright, larger image on the object's side.
void ObjectInsideF(TLumoApp& root) { ObjectLens(root, 490); }

// A concave mirror of radius 400 (F = 200) with its hollow towards the object 500 before it:
// a real, inverted image 333 in front of the mirror.
void ObjectConcaveMirror(TLumoApp& root) {
    Add(root, std::make_unique<TSferMirror>(&root, -400, 50, PCoord{900, 400, 0}));
    Add(root, std::make_unique<TObjectSource>(&root, Arrow(40), PCoord{400, 400, 0}));
}

// A microscope of two lenses: a strong objective (F = 62) makes a real, inverted, larger image
// of a small object just beyond its focus, inside the focus of the eyepiece (F = 153), which
// makes of it a virtual image, larger still.
void Microscope(TLumoApp& root) {
    Add(root, std::make_unique<TLens>(&root, Lens(60, -60, 12, 50, 2), PCoord{300, 400, 0}));
    Add(root, std::make_unique<TLens>(&root, Lens(150, -150, 16, 120, 2), PCoord{600, 400, 0}));
    Add(root, std::make_unique<TObjectSource>(&root, Arrow(8, 3), PCoord{210, 400, 0}));
}

// A point source at the front focus of the same biconvex lens: nine rays over 30 degrees leave
// it parallel.
void PointSourceAtTheFocus(TLumoApp& root) {
    Add(root, std::make_unique<TLens>(&root, Lens(250, -250, 30, 200, 2), PCoord{640, 400, 0}));
    PPointSource fan{30, 9, {}};
    fan.Colors[1] = 1;
    Add(root, std::make_unique<TPointSource>(&root, fan, PCoord{395.10204L, 400, 0}));
}

// A thin lens of focal length 250: every ray of the parallel bundle, however far from the
// axis, crosses it at the focus, 250 behind the lens; no aberration at all.
void ThinLensFocus(TLumoApp& root) {
    Add(root, std::make_unique<TThinLens>(&root, PIdealBuf{250, 300}, PCoord{400, 400, 0}));
}

// An ideal concave mirror of focal length 200, turned to face the light coming from the left:
// every ray of the parallel bundle is reflected through the focus, 200 in front of it.
void IdealMirrorFocus(TLumoApp& root) {
    Add(root, std::make_unique<TIdealMirror>(&root, PIdealBuf{200, 300}, PCoord{1000, 400, 180}));
}

// An aperture with an opening of 80 cuts seven rays out of a beam of twenty-one, 10 apart, and
// a screen behind it catches them: a spot of seven rays in each of two colours, centred on the
// axis, its RMS size the root of (2·30² + 2·20² + 2·10²)/7, exactly 20.
void ApertureOnScreen(TLumoApp& root) {
    Add(root, std::make_unique<TAperture>(&root, PAperture{300, 80}, PCoord{400, 400, 0}));
    Add(root, std::make_unique<TScreen>(&root, PScreen{300}, PCoord{800, 400, 0}));
}

// Media that meet. The achromat: an equiconvex lens of the crown N-BK7 (R ±191.8, 8 thick)
// cemented to a flint F2 lens (R -191.8 and -1813, 3 thick), both 60 across. Powers in the
// ratio that cancels the crown's spread of red to violet with the flint's
// (Δn_crown·K_crown + Δn_flint·K_flint = 0): f ≈ 400 for every colour.
void AchromaticDoublet(TLumoApp& root) {
    Add(root,
        std::make_unique<TLens>(&root, Lens(191.8L, -191.8L, 8, 60, 10), PCoord{300, 400, 0}));
    Add(root, std::make_unique<TLens>(&root, Lens(-191.8L, -1813, 3, 60, 11), PCoord{308, 400, 0}));
}

// The singlet of the same focal length, 400: an equiconvex lens of the crown, R ±415, its
// colours spread along the axis by about f·Δn/(n − 1) ≈ 12.
void CrownSinglet(TLumoApp& root) {
    Add(root, std::make_unique<TLens>(&root, Lens(415, -415, 6, 60, 10), PCoord{300, 400, 0}));
}

// A tank of water from x 200 to 1100 with a crown lens (R ±160, f ≈ 158 in air) inside it:
// in water its focal length grows by about (n − 1)/(n/n_w − 1) ≈ 3.7, to 586.
void LensInWater(TLumoApp& root) {
    const P4Angle tank{0, 0,   type_Refraction, 900, 0, type_Refraction, 900, 300, type_Refraction,
                       0, 300, type_Refraction, 9};
    Add(root, std::make_unique<TPlate>(&root, tank, PCoord{200, 250, 0}));
    Add(root, std::make_unique<TLens>(&root, Lens(160, -160, 16, 100, 10), PCoord{300, 400, 0}));
}

// A block of the crown from x 300 to 900 with a round bubble of air, radius 60, in it: the
// bubble is a diverging lens, and the rays leave the block spread apart.
void BubbleInGlass(TLumoApp& root) {
    const P4Angle block{0, 0,   type_Refraction, 600, 0, type_Refraction, 600, 300, type_Refraction,
                        0, 300, type_Refraction, 10};
    Add(root, std::make_unique<TPlate>(&root, block, PCoord{300, 250, 0}));
    const PRoundGlass bubble{60, 60, type_Refraction, type_Refraction, 1};
    Add(root, std::make_unique<TRoundGlass>(&root, bubble, PCoord{520, 400, 0}));
}

// A fibre: a core of the flint F2, 30 thick, clad in the crown N-BK7, 60 thick, both 1000
// long with their ends flush. Inside the core a ray within about 20° of the axis meets the
// cladding beyond the critical angle arcsin(n_crown/n_flint) ≈ 69° and is reflected totally,
// again and again, to the far end.
void Fibre(TLumoApp& root) {
    const P4Angle cladding{0,    -30, type_Refraction, 1000, -30, type_Refraction,
                           1000, 30,  type_Refraction, 0,    30,  type_Refraction,
                           10};
    const P4Angle core{0,    -15, type_Refraction, 1000, -15, type_Refraction,
                       1000, 15,  type_Refraction, 0,    15,  type_Refraction,
                       11};
    Add(root, std::make_unique<TPlate>(&root, cladding, PCoord{140, 400, 0}));
    Add(root, std::make_unique<TPlate>(&root, core, PCoord{140, 400, 0}));
}

}  // namespace

const std::vector<ExampleScene>& ExampleScenes() {
    static const std::vector<ExampleScene> scenes = {
        {"lens_focus", "собирающая линза сводит параллельный пучок в фокус", LensFocus,
         Bundle({8, 40, 400, 0, 0, 25, 0}, {1})},
        {"prism_dispersion", "призма раскладывает луч семи цветов в спектр", PrismSpectrum,
         Bundle({0, 110, 556, -24.6L}, {1, 2, 3, 4, 5, 6, 7})},
        {"plate_shift", "плоскопараллельная пластинка сдвигает пучок, не меняя направления",
         PlateShift, Bundle({2, 60, 400, 0, 0, 40, 0}, {1})},
        {"mirror_focus", "вогнутое зеркало собирает параллельный пучок в фокусе R/2", MirrorFocus,
         Bundle({8, 60, 400, 0, 0, 30, 0}, {6})},
        {"telescope", "труба Кеплера: параллельный пучок выходит параллельным", Telescope,
         Bundle({6, 20, 400, 0, 0, 12, 0}, {1})},
        {"right_angle_prism", "прямоугольная призма поворачивает пучок на 90 градусов",
         RightAnglePrism, Bundle({4, 40, 230, 0, 0, 30, 0}, {1})},
        // The segments.
        {"periscope", "перископ из двух плоских зеркал опускает пучок, не поворачивая его",
         Periscope, Bundle({4, 40, 200, 0, 0, 15, 0}, {4})},
        {"aperture_screen", "диафрагма вырезает из пучка пятно на экране", ApertureOnScreen,
         Bundle({20, 100, 400, 0, 0, 10, 0}, {1, 6})},
        // Glass of any outline.
        {"pentaprism", "пентапризма поворачивает каждый луч ровно на 90 градусов", Pentaprism,
         Bundle({4, 200, 350, 0, 0, 0, 2}, {1})},
        {"half_disc_critical_angle",
         "полукруг: луч за предельным углом полностью отражается от плоской грани",
         HalfDiscCriticalAngle, Bundle(ThroughOnePoint(600, 400, 40, 10, 450), {1})},
        {"crown_lens", "одна линза из стекла 2 и из настоящего крона: хроматическая аберрация",
         CrownAgainstGlass2, Bundle({16, 60, 400, 0, 0, 25, 0}, {1, 2, 3, 4, 5, 6, 7})},
        // Light sources and images; the bundle is one red ray along the axis.
        {"object_beyond_2f",
         "предмет дальше двойного фокуса: изображение действительное, "
         "перевёрнутое, уменьшенное",
         ObjectBeyondTwiceF, Bundle({0, 40, 400, 0}, {1})},
        {"object_between_f_2f",
         "предмет между фокусом и двойным фокусом: изображение "
         "действительное, перевёрнутое, увеличенное",
         ObjectBetweenFAndTwiceF, Bundle({0, 250, 400, 0}, {1})},
        {"object_magnifier",
         "предмет ближе фокуса: лупа даёт мнимое прямое увеличенное "
         "изображение",
         ObjectInsideF, Bundle({0, 490, 400, 0}, {1})},
        {"object_concave_mirror", "вогнутое зеркало: действительное перевёрнутое изображение",
         ObjectConcaveMirror, Bundle({0, 400, 400, 0}, {1})},
        {"microscope", "микроскоп из двух линз: мнимое, сильно увеличенное изображение", Microscope,
         Bundle({0, 220, 400, 0}, {1})},
        {"point_source_beam", "точечный источник в фокусе линзы даёт параллельный пучок",
         PointSourceAtTheFocus, Bundle({0, 395.10204L, 400, 0}, {1})},
        // The ideal elements.
        {"thin_lens_focus", "тонкая линза сводит весь параллельный пучок в один фокус",
         ThinLensFocus, Bundle({8, 40, 400, 0, 0, 30, 0}, {1})},
        {"ideal_mirror_focus", "идеальное зеркало отражает весь параллельный пучок через фокус",
         IdealMirrorFocus, Bundle({8, 60, 400, 0, 0, 30, 0}, {6})},
        // Media that meet.
        {"achromatic_doublet",
         "склеенный ахромат из крона и флинта сводит все цвета почти в один фокус",
         AchromaticDoublet, Bundle({8, 40, 400, 0, 0, 5, 0}, {1, 2, 3, 4, 5, 6, 7})},
        {"crown_singlet",
         "линза из одного крона того же фокусного расстояния разводит цвета по оси", CrownSinglet,
         Bundle({8, 40, 400, 0, 0, 5, 0}, {1, 2, 3, 4, 5, 6, 7})},
        {"lens_in_water", "линза в воде собирает пучок много дальше, чем в воздухе", LensInWater,
         Bundle({8, 40, 400, 0, 0, 10, 0}, {1})},
        {"bubble_in_glass", "пузырёк воздуха в стекле рассеивает пучок", BubbleInGlass,
         Bundle({8, 40, 400, 0, 0, 5, 0}, {4})},
        {"fibre", "световод: сердцевина из флинта в оболочке из крона ведёт лучи полным отражением",
         Fibre, Bundle({8, 110, 400, 0, 0, 0, 6}, {1})},
    };
    return scenes;
}

bool WriteExamples(const std::string& folder, std::string& error) {
    for (const ExampleScene& e : ExampleScenes()) {
        TLumoApp root(nullptr);
        e.build(root);
        FileName = folder + "/" + e.name + ".lum";
        OpFile();
        root.WriteComp(TextFile::SceneFile());
        CloseFile();
        if (IoError()) {
            error = "не удаётся записать " + FileName;
            return false;
        }
        const std::string rays = folder + "/" + e.name + ".RAY";
        if (!SaveRayFile(rays, e.rays)) {
            error = "не удаётся записать " + rays;
            return false;
        }
    }
    return true;
}

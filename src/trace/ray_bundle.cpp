#include "trace/ray_bundle.h"

#include <cmath>

#include "foundation/geometry.h"
#include "scene/scene_root.h"

PRayParm StartRayParm() {
    PRayParm p;
    p.KolvoRays = 2;
    p.AlRay = 45;
    p.ColMas[1] = 1;
    return p;
}

PRayParm RP = StartRayParm();

namespace {

// Keeps the scene's hit reports going to the observer for the length of one bundle.
class HitReporting {
public:
    explicit HitReporting(SurfaceHitObserver* observer) : saved_(ActiveHitObserver) {
        ActiveHitObserver = observer;
    }
    ~HitReporting() { ActiveHitObserver = saved_; }
    HitReporting(const HitReporting&) = delete;
    HitReporting& operator=(const HitReporting&) = delete;

private:
    SurfaceHitObserver* saved_;
};

void DrawFinalSegment(TLumoApp& App, const PVec& ray, ColorType color) {
    App.H_Line(ray.X, ray.Y, ray.X + ray.V / App.MashtabX, ray.Y + ray.U / App.MashtabY, color,
               style_Ray, thik_Ray);
}

}  // namespace

int BundleRayCount(const PRayParm& rp) {
    int colours = 0;
    for (int J = 1; J <= 7; ++J)
        if (rp.ColMas[J]) ++colours;
    return (2 * (rp.KolvoRays / 2) + 1) * colours;
}

bool StartRay(TLumoApp& App, const PRayParm& rp, BundleObserver* observer) {
    if (App.WinMain) {
        App.WinMain->H_GetDC();
        App.Draw();
        App.WinMain->H_ReleaseDC();
    }
    const HitReporting reporting(observer);
    const int H = rp.KolvoRays / 2;
    for (int I = -H; I <= H; ++I) {
        const HReal x = rp.XBegRay + I * rp.StepX;
        const HReal y = rp.YBegRay + I * rp.StepY;
        const HReal a = rp.AlRay + I * rp.StepAl;
        for (int J = 1; J <= 7; ++J) {
            if (!rp.ColMas[J]) continue;
            PVec ray;
            ray.X = x;
            ray.Y = y;
            ray.V = 10 * H_Cos(a);
            ray.U = 10 * H_Sin(a);
            ray.Color = static_cast<std::int16_t>(J);
            // Huge steps or angles (a ray file may hold any finite reals) can leave the range
            // of the reals; such a ray has no path to trace.
            if (!std::isfinite(ray.X) || !std::isfinite(ray.Y) || !std::isfinite(ray.V) ||
                !std::isfinite(ray.U))
                continue;
            if (observer) observer->RayStarted(I, J, ray);
            KolvoProh = 0;
            HReal cx, cy;
            int num = 0;
            RayEnd end;
            if (App.Intersection(ray, cx, cy, num)) {
                const ResultType R = App.Result(ray, ray, 1, 1);
                if (R == res_Ok) {
                    Lumo::Norma(ray, 640);
                    DrawFinalSegment(App, ray, ray.Color);
                    end = RayEnd::Free;
                } else {
                    end = R == res_End ? RayEnd::Stopped : RayEnd::Limit;
                }
            } else {
                Lumo::Norma(ray, 600);
                DrawFinalSegment(App, ray, ray.Color);
                end = RayEnd::Missed;
            }
            if (observer) {
                observer->RayFinished(end, ray);
                if (!observer->KeepGoing()) return false;
            }
        }
    }
    return true;
}

/*
 * Checks how a Container finds, makes, injects and finally destroys the objects bound in it. A
 * binding ties one or more contract types to an existing instance, a component or a type to be
 * made; Resolve hands out the object, and an object's Construct method has its parameters resolved
 * from the container. The small types below store what Construct gave them and some count its
 * calls, so tests can check identity as well as number. Parent containers are declared before
 * their children and so outlive them.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::HasSubstr;

struct IClock {
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};
struct IRandom {
    virtual ~IRandom() = default;
};
struct IScore {
    virtual ~IScore() = default;
};

struct FixedClock final : IClock {
    explicit FixedClock(int now = 0) : now(now) {}
    int Now() const override { return now; }
    int now;
};

// One object behind two contracts; counts how it was made and injected.
struct Service final : IRandom, IScore {
    // Static, so it carries over from one test to the next; a test that checks it sets it to zero
    // first.
    static inline int made = 0;
    Service() { ++made; }
    void Construct(IClock& clock) {
        ++constructs;
        this->clock = &clock;
    }
    int constructs = 0;
    IClock* clock = nullptr;
};

// Covers three kinds of parameter. A reference must be resolvable, a pointer may arrive null, and
// the container itself is passed without having been bound.
struct Consumer {
    void Construct(IClock& clock, IRandom* random, Container& container) {
        ++constructs;
        this->clock = &clock;
        this->random = random;
        this->container = &container;
    }
    int constructs = 0;
    IClock* clock = nullptr;
    IRandom* random = nullptr;
    Container* container = nullptr;
};

struct Plain {
    int value = 3;
};

TEST(Container, ResolvesThroughParentAndPrefersItsOwnBindings) {
    FixedClock projectClock(1), sceneClock(2);
    Container project(nullptr, "Project");
    project.Bind<IClock>().FromInstance(projectClock);
    Container scene(&project, "Game");
    EXPECT_EQ(&scene.Resolve<IClock>(), &projectClock);
    // Bound after the scene has already answered with the parent's clock, so that earlier answer
    // must not stick. The parent goes on giving its own.
    scene.Bind<IClock>().FromInstance(sceneClock);
    EXPECT_EQ(&scene.Resolve<IClock>(), &sceneClock);
    EXPECT_EQ(&project.Resolve<IClock>(), &projectClock);
}

TEST(Container, SingletonIsMadeOnFirstRequestAndSharedByItsContracts) {
    FixedClock clock;
    Container c;
    c.Bind<IClock>().FromInstance(clock);
    Service::made = 0;
    c.Bind<IRandom, IScore>().To<Service>().AsSingle();
    // Binding alone makes nothing; the object appears with the first Resolve.
    EXPECT_EQ(Service::made, 0);
    auto& random = c.Resolve<IRandom>();
    auto& score = c.Resolve<IScore>();
    EXPECT_EQ(Service::made, 1);
    auto* service = dynamic_cast<Service*>(&random);
    ASSERT_NE(service, nullptr);
    // IRandom and IScore are separate bases of Service and may lie at different addresses, so the
    // object is cast to IScore before the pointers are compared.
    EXPECT_EQ(static_cast<IScore*>(service), &score);
    EXPECT_EQ(service->constructs, 1);
    EXPECT_EQ(service->clock, &clock);
}

TEST(Container, ConstructReceivesResolvedReferencesAndOptionalPointers) {
    FixedClock clock;
    Container project(nullptr, "Project");
    project.Bind<IClock>().FromInstance(clock);
    Container scene(&project, "Game");
    Consumer consumer;
    scene.Inject(consumer);
    EXPECT_EQ(consumer.constructs, 1);
    EXPECT_EQ(consumer.clock, &clock);
    EXPECT_EQ(consumer.random, nullptr);    // optional, not bound
    EXPECT_EQ(consumer.container, &scene);  // the container doing the injection

    Plain plain;
    scene.Inject(plain);  // no Construct: left alone
    EXPECT_EQ(plain.value, 3);
}

// The request comes through the scene, but the service is bound in the project and gets the
// project's clock. With the scene's clock it would hold a reference into a context that may end
// before the project does.
TEST(Container, SingletonSeesOnlyTheBindingsOfItsOwnContainer) {
    FixedClock projectClock(1), sceneClock(2);
    Container project;
    project.Bind<IClock>().FromInstance(projectClock);
    project.Bind<IRandom>().To<Service>();
    Container scene(&project);
    scene.Bind<IClock>().FromInstance(sceneClock);
    auto& service = dynamic_cast<Service&>(scene.Resolve<IRandom>());
    EXPECT_EQ(service.clock, &projectClock);
}

TEST(Container, MissingBindingNamesTheTypeTheReceiverAndTheContext) {
    Engine engine;
    Container scene(nullptr, "Game");
    struct Needy final : Component {
        void Construct(IClock&) {}
    };
    // Two levels, so that the message has to give the receiver's full path, 'Hud/Counter', and not
    // just its own name.
    GameObject& root = GameObject::Create("Hud");
    GameObject& child = GameObject::Create("Counter", &root.GetTransform());
    Needy& needy = child.AddComponent<Needy>();
    try {
        scene.Inject(needy);
        FAIL() << "expected ResolveError";
    } catch (const ResolveError& e) {
        EXPECT_THAT(e.what(), HasSubstr("No binding for engine::(anonymous namespace)::IClock"));
        EXPECT_THAT(e.what(), HasSubstr("while injecting"));
        EXPECT_THAT(e.what(), HasSubstr("Needy on 'Hud/Counter'"));
        EXPECT_THAT(e.what(), HasSubstr("in context 'Game'"));
    }
    // The same missing binding gives null through TryResolve and an exception through Resolve.
    EXPECT_EQ(scene.TryResolve<IClock>(), nullptr);
    EXPECT_THROW(scene.Resolve<IClock>(), ResolveError);
}

// The first Resolve fails because Construct needs a clock. That attempt must not be kept as the
// finished singleton, or the second Resolve would return a service that was never constructed; the
// count of 1 shows that it was.
TEST(Container, FailedSingletonInjectionCanBeRetriedOnceTheBindingExists) {
    Container c;
    c.Bind<IRandom>().To<Service>();
    EXPECT_THROW(c.Resolve<IRandom>(), ResolveError);
    FixedClock clock;
    c.Bind<IClock>().FromInstance(clock);
    EXPECT_EQ(dynamic_cast<Service&>(c.Resolve<IRandom>()).constructs, 1);
}

// The binding outlives the component, so it has to notice the destruction instead of handing out
// the old address. The error then says "destroyed", which tells this case apart from a type that
// was never bound.
TEST(Container, BoundComponentReadsAbsentOnceDestroyed) {
    Engine engine;
    struct Counter final : Component, IScore {};
    GameObject& go = GameObject::Create("Counter");
    Counter& counter = go.AddComponent<Counter>();
    Container c(nullptr, "Game");
    c.Bind<IScore>().FromComponent(counter);
    EXPECT_EQ(c.TryResolve<IScore>(), &counter);
    Destroy(go);
    engine.Frame(1.f / 60.f);
    EXPECT_EQ(c.TryResolve<IScore>(), nullptr);
    try {
        c.Resolve<IScore>();
        FAIL() << "expected ResolveError";
    } catch (const ResolveError& e) {
        EXPECT_THAT(e.what(), HasSubstr("destroyed"));
    }
}

// One desktop input wraps the mobile one; every other receiver gets the desktop one.
struct IInput {
    virtual ~IInput() = default;
};
struct MobileInput final : IInput {};
struct PCInput final : IInput {
    void Construct(IInput& inner) { this->inner = &inner; }
    IInput* inner = nullptr;
};
struct Joystick {
    void Construct(IInput& input) { this->input = &input; }
    IInput* input = nullptr;
};

// The joystick asks for an IInput and gets the PCInput, whose own Construct also asks for an
// IInput and gets the MobileInput. The condition keeps the two bindings from competing: each
// receiver sees just one that applies to it.
TEST(Container, ConditionalBindingAppliesOnlyToItsReceiver) {
    Container c;
    c.Bind<IInput>().To<MobileInput>().AsSingle().WhenInjectedInto<PCInput>();
    c.Bind<PCInput, IInput>().To<PCInput>().AsSingle();
    Joystick joystick;
    c.Inject(joystick);
    auto* pc = dynamic_cast<PCInput*>(joystick.input);
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(&c.Resolve<PCInput>(), pc);
    EXPECT_NE(dynamic_cast<MobileInput*>(pc->inner), nullptr);
}

// Both Bind calls are accepted; the conflict is reported when the type is resolved.
TEST(Container, TwoBindingsOfOneTypeInOneContextAreReported) {
    FixedClock a, b;
    Container c(nullptr, "Game");
    c.Bind<IClock>().FromInstance(a);
    c.Bind<IClock>().FromInstance(b);
    try {
        c.Resolve<IClock>();
        FAIL() << "expected ResolveError";
    } catch (const ResolveError& e) {
        EXPECT_THAT(e.what(), HasSubstr("2 bindings for"));
    }
}

struct Ping;
struct Pong;
struct Ping {
    void Construct(Pong& p) { pong = &p; }
    Pong* pong = nullptr;
};
struct Pong {
    void Construct(Ping& p) { ping = &p; }
    Ping* ping = nullptr;
};

// Works because an object exists before its Construct runs. Resolving Ping makes it and asks for a
// Pong, whose Construct is given the Ping already made. In such a loop, Construct can receive an
// object whose own Construct has not finished, so it should store the reference and not use it
// yet.
TEST(Container, SingletonsMayNeedEachOther) {
    Container c;
    c.Bind<Ping>().AsSingle();
    c.Bind<Pong>().AsSingle();
    Ping& ping = c.Resolve<Ping>();
    Pong& pong = c.Resolve<Pong>();
    EXPECT_EQ(ping.pong, &pong);
    EXPECT_EQ(pong.ping, &ping);
}

// Consumer is not bound at all; Instantiate makes and injects a new one per call and shares
// nothing but the clock.
TEST(Container, InstantiateMakesAFreshInjectedObjectEachCall) {
    FixedClock clock;
    Container c;
    c.Bind<IClock>().FromInstance(clock);
    auto a = c.Instantiate<Consumer>();
    auto b = c.Instantiate<Consumer>();
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->clock, &clock);
    EXPECT_EQ(b->constructs, 1);
}

TEST(Container, SingletonsGoNewestFirst) {
    // Static because the local classes below can't refer to an automatic variable of the test. It
    // therefore keeps its contents if the test is run again, hence the clear.
    static std::vector<std::string> order;
    order.clear();
    struct First {
        ~First() { order.push_back("first"); }
    };
    struct Second {
        void Construct(First&) {}
        ~Second() { order.push_back("second"); }
    };
    {
        Container c;
        c.Bind<First>().AsSingle();
        c.Bind<Second>().AsSingle();
        // Only Second is requested; First is made on the way, as the argument of its Construct.
        // Second goes first, so a destructor can still use what Construct handed over.
        c.Resolve<Second>();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

}  // namespace
}  // namespace engine

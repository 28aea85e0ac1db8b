// The two macros a field table uses to name a member once; FieldTable.h shows the form.
#pragma once

// `f(ENGINE_FIELD(Spawner, waves));` lists the member `waves` under the data name "waves".
#define ENGINE_FIELD(Class, member) #member, &Class::member
// `f.Method(ENGINE_METHOD(Spawner, Restart));` binds the operation `Restart` as "Restart".
#define ENGINE_METHOD(Class, method) #method, &Class::method
